// The screenshot file layout: headers, row sizes and the colour conversion.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "zepa_bmp.h"

namespace {

// A header built field by field from the BMP layout, little-endian.
std::array<uint8_t, 54> expectedHeader(uint32_t width, uint32_t height, uint32_t imageSize) {
    // Zero-filled first, so each field that no put() below touches is expected to be 0 in the real
    // header as well.
    std::array<uint8_t, 54> header{};
    auto put = [&header](size_t offset, uint32_t value, int bytes) {
        // Lowest byte first: 230454 is 0x00038436, so a four-byte put stores 36 84 03 00.
        for (int i = 0; i < bytes; ++i) header[offset + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    put(0, 'B', 1);
    put(1, 'M', 1);
    put(2, 54 + imageSize, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, width, 4);
    put(22, height, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, imageSize, 4);
    put(38, 2835, 4);
    put(42, 2835, 4);
    return header;
}

// rowSize is three bytes per pixel rounded up to a multiple of four, and fileSize is 54 header
// bytes plus rowSize times height. For 3x2 that is 9 rounded up to 12, then 54 + 2 * 12 = 78.
struct SizeCase {
    int width;
    int height;
    uint32_t rowSize;
    uint32_t fileSize;
};

class BmpSizeTest : public testing::TestWithParam<SizeCase> {};

TEST_P(BmpSizeTest, RowsArePaddedToFourBytesAndTheHeaderDescribesThem) {
    const SizeCase& c = GetParam();
    EXPECT_EQ(zepa::bmpRowSize(c.width), c.rowSize);
    const auto header = zepa::bmpHeader(c.width, c.height);
    // The case stores the whole file's size, so the 54 header bytes come off again to give the
    // image size field.
    const auto expected = expectedHeader(c.width, c.height, c.fileSize - 54);
    EXPECT_EQ(header, expected);
}

INSTANTIATE_TEST_SUITE_P(PanelSizes, BmpSizeTest,
                         testing::Values(SizeCase{1, 1, 4, 58}, SizeCase{2, 1, 8, 62}, SizeCase{3, 2, 12, 78},
                                         SizeCase{4, 4, 12, 102}, SizeCase{320, 240, 960, 230454},
                                         SizeCase{240, 320, 720, 230454}, SizeCase{480, 320, 1440, 460854},
                                         SizeCase{320, 480, 960, 460854}));

TEST(BmpHeaderTest, StartsWithTheBmSignatureAndTheFixedResolutionBytes) {
    const auto header = zepa::bmpHeader(320, 240);
    EXPECT_EQ(header[0], 0x42);
    EXPECT_EQ(header[1], 0x4D);
    // 2835 is 0x0B13, written here as literal bytes so that this check does not lean on the
    // shifting in expectedHeader().
    const std::array<uint8_t, 4> resolution{0x13, 0x0B, 0x00, 0x00};
    EXPECT_TRUE(std::equal(resolution.begin(), resolution.end(), header.begin() + 38));
    EXPECT_TRUE(std::equal(resolution.begin(), resolution.end(), header.begin() + 42));
}

struct PixelCase {
    uint16_t colour;
    std::array<uint8_t, 3> blueGreenRed;
};

class BmpPixelTest : public testing::TestWithParam<PixelCase> {};

// Red and blue have 5 bits and green has 6, so the scaling is v * 255 / 31 or v * 255 / 63, cut to
// an integer. 0x8410 holds red 16, green 32 and blue 16: 131.6 becomes 131 and 129.5 becomes 129.
// The expected bytes are in blue, green, red order.
TEST_P(BmpPixelTest, ScalesEachChannelToEightBitsRoundingDown) {
    EXPECT_EQ(zepa::bmpPixel(GetParam().colour), GetParam().blueGreenRed);
}

INSTANTIATE_TEST_SUITE_P(Colours, BmpPixelTest,
                         testing::Values(PixelCase{0xF800, {0x00, 0x00, 0xFF}}, PixelCase{0x07E0, {0x00, 0xFF, 0x00}},
                                         PixelCase{0x001F, {0xFF, 0x00, 0x00}}, PixelCase{0x8410, {131, 129, 131}},
                                         PixelCase{0x0821, {8, 4, 8}}, PixelCase{0x0000, {0, 0, 0}},
                                         PixelCase{0xFFFF, {255, 255, 255}}));

}  // namespace
