// zepa::saveScreenshot on small panels attached in a headless runtime: the
// bytes of the file, and the paths that cannot be written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bmp_reader.h"
#include "process.h"
#include "temp_dir.h"
#include "zepa.h"
#include "zepa_bmp.h"

namespace {

std::string bytes(std::initializer_list<uint8_t> values) { return std::string(values.begin(), values.end()); }

std::string pixelBytes(uint16_t colour) {
    const auto bgr = zepa::bmpPixel(colour);
    return std::string(bgr.begin(), bgr.end());
}

// Attaches a panel of the given rows (top first) and draws them.
void showPanel(const std::vector<std::vector<uint16_t>>& rows) {
    const auto height = static_cast<int16_t>(rows.size());
    const auto width = static_cast<int16_t>(rows[0].size());
    zepa::attachPanel("shot", width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) zepa::framebuffer()[y * width + x] = rows[y][x];
    }
    zepa::markDirty();
}

class ScreenshotTest : public testing::Test {
protected:
    std::string save() {
        const std::string path = folder_.file("shot.bmp");
        EXPECT_TRUE(zepa::saveScreenshot(path.c_str()));
        return zt::readFile(path);
    }
    zt::TempDir folder_;
};

TEST_F(ScreenshotTest, OnePixelIsFiftyEightBytesWithOnePaddingByte) {
    showPanel({{0xF800}});
    const std::string file = save();
    ASSERT_EQ(file.size(), 58u);
    const auto header = zepa::bmpHeader(1, 1);
    EXPECT_EQ(file.substr(0, 54), std::string(header.begin(), header.end()));
    EXPECT_EQ(file.substr(54), bytes({0x00, 0x00, 0xFF, 0x00}));
}

TEST_F(ScreenshotTest, RowsAreStoredBottomUpAndPaddedWithZeros) {
    showPanel({{0xF800, 0x07E0, 0x001F}, {0x8410, 0xFFFF, 0x0821}});
    const std::string file = save();
    ASSERT_EQ(file.size(), 78u);
    const auto header = zepa::bmpHeader(3, 2);
    EXPECT_EQ(file.substr(0, 54), std::string(header.begin(), header.end()));
    // The first triple is the bottom-left pixel.
    EXPECT_EQ(file.substr(54, 3), bytes({131, 129, 131}));
    const std::string padding(3, '\0');
    EXPECT_EQ(file.substr(54, 12), pixelBytes(0x8410) + pixelBytes(0xFFFF) + pixelBytes(0x0821) + padding);
    EXPECT_EQ(file.substr(66, 12), bytes({0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00}) + padding);
}

TEST_F(ScreenshotTest, AFullPanelReadsBackPixelForPixel) {
    std::vector<std::vector<uint16_t>> rows(240, std::vector<uint16_t>(320));
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) rows[y][x] = static_cast<uint16_t>((x * 7 + y * 131) * 37);
    }
    showPanel(rows);
    EXPECT_EQ(save().size(), 230454u);
    std::string error;
    const auto image = zt::readBmp(folder_.file("shot.bmp"), &error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, 320);
    ASSERT_EQ(image->height, 240);
    int mismatches = 0;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) mismatches += image->rgb565(x, y) != rows[y][x];
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(ScreenshotTest, AnExistingFileIsReplaced) {
    zt::writeFile(folder_.file("shot.bmp"), std::string(1000, 'x'));
    showPanel({{0x0000}});
    EXPECT_EQ(save().size(), 58u);
}

class UnwritableScreenshotTest : public testing::TestWithParam<std::string> {};

TEST_P(UnwritableScreenshotTest, FailsAndCreatesNothing) {
    zt::TempDir folder;
    zt::writeFile(folder.file("file"), "not a folder");
    const std::string path = folder.path() + GetParam();
    const bool existed = zt::fileExists(path);
    showPanel({{0x1234, 0x4321}});
    EXPECT_FALSE(zepa::saveScreenshot(path.c_str()));
    EXPECT_EQ(zt::fileExists(path), existed);
}

// A missing folder, a file where a folder should be, and a folder itself.
INSTANTIATE_TEST_SUITE_P(Paths, UnwritableScreenshotTest, testing::Values("/missing/shot.bmp", "/file/shot.bmp", ""));

TEST(FullDiskScreenshotTest, AFailedWriteIsAFailure) {
    // /dev/full opens, but every write to it fails with ENOSPC; a panel-sized
    // file fails while it is written, not only when it is closed.
    showPanel(std::vector<std::vector<uint16_t>>(240, std::vector<uint16_t>(320, 0x1234)));
    EXPECT_FALSE(zepa::saveScreenshot("/dev/full"));
}

}  // namespace
