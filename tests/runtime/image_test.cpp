// Panel pictures as files: PNG and BMP round trips, the format by name and by
// content, the pixel comparison and where the difference picture goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "process.h"
#include "temp_dir.h"
#include "zepa_image.h"

namespace {

// Every RGB565 value once would be 65536 pixels; a stride through them with
// odd sizes exercises row padding and every channel.
zepa::RgbImage sample(int width, int height) {
    // The pixels depend only on the size, so a test can call sample again with the same numbers to
    // get its expected picture back.
    std::vector<uint16_t> pixels(static_cast<size_t>(width) * height);
    // The multiplier scatters neighbouring indices over the 16-bit range, and the cast keeps bits
    // 7 to 22 of the product: i = 0 gives 0x0000 and i = 1 gives 0x6EF3.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint16_t>(i * 2654435761u >> 7);
    return zepa::toRgbImage(pixels.data(), width, height);
}

TEST(ImageTest, RgbConversionScalesEachChannelRoundingDown) {
    // In 0x8410 red and blue are 16 of 31 and green is 32 of 63: 16 * 255 / 31 = 131.6 becomes
    // 131, and 32 * 255 / 63 = 129.5 becomes 129. In 0x0821 each channel is 1, giving 8, 4 and 8.
    const uint16_t pixels[] = {0xFFFF, 0x0000, 0x8410, 0x0821};
    const zepa::RgbImage image = zepa::toRgbImage(pixels, 4, 1);
    EXPECT_EQ(image.rgb, (std::vector<uint8_t>{255, 255, 255, 0, 0, 0, 131, 129, 131, 8, 4, 8}));
}

class RoundTripTest : public testing::TestWithParam<std::string> {};

TEST_P(RoundTripTest, WhatIsWrittenIsReadBackPixelForPixel) {
    zt::TempDir folder;
    const std::string path = folder.file(GetParam());
    // A row of 37 pixels takes 111 bytes, which a BMP pads to 112, so a reader that ignored the
    // padding would shift each row after the first.
    const zepa::RgbImage written = sample(37, 11);
    ASSERT_TRUE(zepa::writeImage(path, written));
    zepa::RgbImage read;
    ASSERT_TRUE(zepa::readImage(path, read));
    EXPECT_EQ(read.width, 37);
    EXPECT_EQ(read.height, 11);
    EXPECT_TRUE(read.rgb == written.rgb);
}

TEST_P(RoundTripTest, TheFormatFollowsTheNameAndIsReadByContent) {
    zt::TempDir folder;
    const std::string path = folder.file(GetParam());
    ASSERT_TRUE(zepa::writeImage(path, sample(3, 2)));
    const std::string start = zt::readFile(path).substr(0, 4);
    // The check works both ways: a PNG name must give the PNG signature, and another name must
    // not.
    EXPECT_EQ(start == "\x89PNG", zepa::isPngPath(GetParam())) << GetParam();
    // Renamed, it is read all the same.
    const std::string renamed = folder.file("renamed");
    // The new name has no extension, so the reader has only the bytes to tell the format by.
    zt::writeFile(renamed, zt::readFile(path));
    zepa::RgbImage read;
    EXPECT_TRUE(zepa::readImage(renamed, read));
}

INSTANTIATE_TEST_SUITE_P(Names, RoundTripTest, testing::Values("a.png", "b.PNG", "c.Png", "d.bmp", "e", "f.png.bmp"));

TEST(ImageTest, ATopDownBmpIsReadTheRightWayUp) {
    zt::TempDir folder;
    const std::string path = folder.file("down.bmp");
    ASSERT_TRUE(zepa::writeImage(path, sample(5, 4)));
    std::string bytes = zt::readFile(path);
    // Height -4, and the rows in the opposite order.
    bytes.replace(22, 4, std::string("\xFC\xFF\xFF\xFF", 4));
    // Five pixels of 3 bytes are 15, padded to 16. The pixels start at 54, after the 14-byte file
    // header and the 40-byte info header.
    const size_t row = 16;
    std::string rows;
    // Copies the rows at offsets 102, 86, 70 and 54 in that order, so the file keeps its length
    // and only the row order changes.
    for (int y = 3; y >= 0; --y) rows += bytes.substr(54 + y * row, row);
    bytes.replace(54, rows.size(), rows);
    zt::writeFile(path, bytes);
    zepa::RgbImage read;
    ASSERT_TRUE(zepa::readImage(path, read));
    EXPECT_TRUE(read.rgb == sample(5, 4).rgb);
}

TEST(ImageTest, TruncatedAndForeignFilesAreRefused) {
    zt::TempDir folder;
    const std::string good = folder.file("good.bmp");
    ASSERT_TRUE(zepa::writeImage(good, sample(5, 4)));
    const std::string png = folder.file("good.png");
    ASSERT_TRUE(zepa::writeImage(png, sample(5, 4)));
    const std::string bmpBytes = zt::readFile(good);
    std::string bits32 = bmpBytes;
    // Offset 28 holds the low byte of the bits per pixel, so the header now claims 32 while the
    // pixel data is still 24-bit.
    bits32[28] = 32;
    // The 60-byte BMP has a whole header but only 6 bytes of pixels; the 40-byte PNG ends just
    // after its header chunk, before any complete image data.
    const std::vector<std::string> bad = {"", "BM", bmpBytes.substr(0, 60), bits32, zt::readFile(png).substr(0, 40)};
    for (size_t i = 0; i < bad.size(); ++i) {
        const std::string path = folder.file("bad" + std::to_string(i));
        zt::writeFile(path, bad[i]);
        zepa::RgbImage read;
        EXPECT_FALSE(zepa::readImage(path, read)) << "case " << i;
    }
}

TEST(ImageTest, TheComparisonCountsAndBoxesTheDifferingPixels) {
    const zepa::RgbImage expected = sample(8, 6);
    zepa::RgbImage actual = expected;
    EXPECT_EQ(zepa::compareImages(actual, expected).pixels, 0u);
    // Flips the lowest bit of red at (6, 1) and then of blue at (2, 4), so a difference of one
    // step in a single channel has to count. The box edges are inclusive: 2 to 6 across and 1 to 4
    // down.
    actual.rgb[(1 * 8 + 6) * 3] ^= 1;
    actual.rgb[(4 * 8 + 2) * 3 + 2] ^= 1;
    const zepa::ImageDifference difference = zepa::compareImages(actual, expected);
    EXPECT_FALSE(difference.sizeDiffers);
    EXPECT_EQ(difference.pixels, 2u);
    EXPECT_EQ(difference.left, 2);
    EXPECT_EQ(difference.top, 1);
    EXPECT_EQ(difference.right, 6);
    EXPECT_EQ(difference.bottom, 4);
    EXPECT_TRUE(zepa::compareImages(sample(8, 5), expected).sizeDiffers);
}

TEST(ImageTest, TheDifferencePictureSitsNextToTheFile) {
    EXPECT_EQ(zepa::differencePath("shot.png"), "shot-diff.png");
    // The dot in the folder name run.1 must not be taken for the start of an extension, and
    // neither must the leading dot of .hidden below.
    EXPECT_EQ(zepa::differencePath("out/run.1/shot.bmp"), "out/run.1/shot-diff.bmp");
    EXPECT_EQ(zepa::differencePath("out/run.1/shot"), "out/run.1/shot-diff");
    EXPECT_EQ(zepa::differencePath("out/.hidden"), "out/.hidden-diff");
}

}  // namespace
