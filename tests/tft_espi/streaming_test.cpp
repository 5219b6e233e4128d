// Pixel streaming and images: partial-area flushes as GUI toolkits do them
// against a reference framebuffer, and the byte-order rules of each push.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "demo_check.h"
#include "tft_fixture.h"

namespace tfttest {
namespace {

// These match the landscape rotation that Display sets. Reference pixels are indexed row by row as
// y * kWidth + x, so a different rotation would break the models below.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Exchanges the two bytes, so 0xF800 becomes 0x00F8. The shift is done in int, and the cast drops
// the bits above 16.
uint16_t swapped(uint16_t v) { return static_cast<uint16_t>((v << 8) | (v >> 8)); }

// A flush: start write, address window, pixels, end write. Areas may reach past the panel.
TEST(TftStreaming, RandomPartialFlushesLandWhereTheToolkitExpects) {
    Display display;
    // The model starts as all paper because Display clears the framebuffer to that colour.
    std::vector<uint16_t> reference(kWidth * kHeight, kPaper);
    // A fixed seed gives the same 200 flushes on each run. Adding or reordering draws changes all
    // later areas.
    std::mt19937 random(12);
    for (int flush = 0; flush < 200; ++flush) {
        // x runs from -10 to 329, so a window can begin left of the panel or lie wholly beyond its
        // right edge. The cast comes before the subtraction because unsigned arithmetic would wrap
        // below zero.
        const int x = static_cast<int>(random() % (kWidth + 20)) - 10;
        const int y = static_cast<int>(random() % (kHeight + 20)) - 10;
        const int w = 1 + static_cast<int>(random() % 90);
        const int h = 1 + static_cast<int>(random() % 70);
        const bool swap = flush % 2;
        std::vector<uint16_t> area(static_cast<size_t>(w * h));
        for (uint16_t& p : area) p = static_cast<uint16_t>(random());
        display.tft.startWrite();
        display.tft.setAddrWindow(x, y, w, h);
        // The whole area is sent, including pixels that fall outside the panel. Clipping is left
        // to the display code.
        display.tft.pushColors(area.data(), static_cast<uint32_t>(area.size()), swap);
        display.tft.endWrite();
        for (int r = 0; r < h; ++r) {
            for (int c = 0; c < w; ++c) {
                // Skipped pixels still use up their place in the source. With x = -10 and w = 20,
                // columns 0 to 9 are dropped and column 10 of the same row lands at panel column
                // 0.
                if (x + c < 0 || y + r < 0 || x + c >= kWidth || y + r >= kHeight) continue;
                const uint16_t v = area[static_cast<size_t>(r * w + c)];
                // With swap the pixel lands with its value as held in the array; without it the
                // two bytes arrive exchanged.
                reference[static_cast<size_t>((y + r) * kWidth + x + c)] = swap ? v : swapped(v);
            }
        }
    }
    // One comparison after all flushes also checks that later areas correctly cover earlier ones.
    EXPECT_TRUE(zt::panelEquals(reference));
}

// Windows as wide as the panel: whole rows at a time, partly off the panel, and past a full window.
TEST(TftStreaming, FullWidthWindowsMatchThePixelByPixelModel) {
    // count is the number of pixels pushed, which need not equal the kWidth * h cells of the
    // window.
    struct Case {
        int y, h;
        uint32_t count;
        bool swap;
    };
    // The second case pushes 100 pixels more than its window holds, and they wrap to row -5, off
    // the panel. The fourth makes two full passes over 960 cells plus 7 pixels; the last makes
    // three passes over a single row plus 40.
    const Case cases[] = {{0, 240, 320 * 240, true}, {-5, 20, 20 * 320 + 100, false}, {230, 20, 20 * 320, true},
                          {10, 3, 320 * 3 * 2 + 7, false}, {100, 1, 1000, true}};
    std::mt19937 random(3);
    for (const Case& c : cases) {
        Display display;
        std::vector<uint16_t> reference(kWidth * kHeight, kPaper);
        std::vector<uint16_t> pixels(c.count);
        for (uint16_t& p : pixels) p = static_cast<uint16_t>(random());
        for (uint32_t k = 0; k < c.count; ++k) {
            // Past the last cell, writing continues at the first. In the 3-row window, k = 1920
            // gives position 0 again, and the later pixel replaces the earlier one.
            const int position = static_cast<int>(k % static_cast<uint32_t>(kWidth * c.h));
            const int y = c.y + position / kWidth;
            // Only the row needs a check, since position % kWidth is always a valid column.
            if (y >= 0 && y < kHeight) {
                reference[static_cast<size_t>(y * kWidth + position % kWidth)] = c.swap ? pixels[k] : swapped(pixels[k]);
            }
        }
        // Unlike the flush test, this sets the window and pushes without startWrite and endWrite
        // around them.
        display.tft.setAddrWindow(0, c.y, kWidth, c.h);
        display.tft.pushColors(pixels.data(), c.count, c.swap);
        EXPECT_TRUE(zt::panelEquals(reference)) << "y " << c.y << " h " << c.h << " count " << c.count;
    }
}

TEST(TftStreaming, AFullWindowStartsAgainAtItsTopLeft) {
    Display display;
    display.tft.setWindow(12, 10, 10, 11);  // corners in either order: 3 x 2
    uint16_t pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    display.tft.setSwapBytes(true);
    // Pixels 1 to 6 fill the six cells, then 7 and 8 overwrite the first two. The cells holding 3
    // and 6 keep their first values.
    display.tft.pushPixels(pixels, 8);
    EXPECT_EQ(zt::pixelAt(10, 10), 7);
    EXPECT_EQ(zt::pixelAt(11, 10), 8);
    EXPECT_EQ(zt::pixelAt(12, 10), 3);
    EXPECT_EQ(zt::pixelAt(12, 11), 6);
    // 1000 pixels go round the six cells many times, so all six end as ink wherever the previous
    // push stopped.
    display.tft.pushBlock(kInk, 1000);
    EXPECT_EQ(zt::countColour(kInk, 10, 10, 13, 12), 6);
    // The same count over the whole panel shows that nothing spilled outside the window.
    EXPECT_EQ(zt::countColour(kInk), 6);
}

TEST(TftStreaming, SwapRulesOfEachPush) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*push)(TFT_eSPI&, uint16_t*);
        uint16_t landed;  // for the value 0xF800 in memory
    };
    const Case cases[] = {
        {"pushColors swapping", [](TFT_eSPI& t, uint16_t* p) { t.pushColors(p, 1); }, 0xF800},
        {"pushColors in memory order", [](TFT_eSPI& t, uint16_t* p) { t.pushColors(p, 1, false); }, 0x00F8},
        {"pushColors bytes high first",
         [](TFT_eSPI& t, uint16_t* p) { t.pushColors(reinterpret_cast<uint8_t*>(p), 2); }, 0x00F8},
        {"pushPixels without swap", [](TFT_eSPI& t, uint16_t* p) { t.pushPixels(p, 1); }, 0x00F8},
        {"pushPixels with swap",
         [](TFT_eSPI& t, uint16_t* p) {
             // The setting does not reach the next case, because the loop builds a new Display
             // each time.
             t.setSwapBytes(true);
             t.pushPixels(p, 1);
         },
         0xF800},
        {"pushImage without swap", [](TFT_eSPI& t, uint16_t* p) { t.pushImage(5, 5, 1, 1, p); }, 0x00F8},
        {"pushImage with swap",
         [](TFT_eSPI& t, uint16_t* p) {
             t.setSwapBytes(true);
             t.pushImage(5, 5, 1, 1, p);
         },
         0xF800},
        {"pushColor", [](TFT_eSPI& t, uint16_t* p) { t.pushColor(*p); }, 0xF800},
    };
    for (const Case& c : cases) {
        Display display;
        // The pushes without coordinates need this window; the pushImage cases name the same pixel
        // themselves.
        display.tft.setAddrWindow(5, 5, 1, 1);
        uint16_t value = 0xF800;
        c.push(display.tft, &value);
        EXPECT_EQ(zt::pixelAt(5, 5), c.landed) << c.name;
    }
}

TEST(TftImages, SixteenBitImagesClipAndSkipTheTransparentColour) {
    Display display;
    display.tft.setSwapBytes(true);
    const uint16_t image[6] = {kInk, kShade, kInk, kShade, kInk, kShade};
    // Columns 318 and 319 are visible and the third is clipped.
    display.tft.pushImage(318, 5, 3, 2, image);
    EXPECT_EQ(zt::pixelAt(318, 5), kInk);
    EXPECT_EQ(zt::pixelAt(319, 5), kShade);
    // This is image[3], so the second row must start a full image width of 3 further on. Stepping
    // by the visible width of 2 would show image[2], which is ink.
    EXPECT_EQ(zt::pixelAt(318, 6), kShade);
    EXPECT_EQ(zt::countColour(kPaper), kWidth * kHeight - 4);
    // The transparent colour is compared before swapping, as stored in the array.
    display.tft.pushImage(0, 0, 3, 2, image, static_cast<uint16_t>(kShade));
    EXPECT_EQ(zt::countColour(kInk, 0, 0, 3, 2), 3);
    EXPECT_EQ(zt::countColour(kPaper, 0, 0, 3, 2), 3);
}

TEST(TftImages, NarrowFormsWithPalettes) {
    Display display;
    uint16_t palette[16] = {};
    // Each entry carries its own index in the low digit, so a landed colour tells which index was
    // looked up.
    for (int k = 0; k < 16; ++k) palette[k] = static_cast<uint16_t>(0x1000 + k);
    const uint8_t rgb332[3] = {0xE0, 0x1C, 0x03};
    // With no palette each byte is itself a colour: 3 bits red, 3 green, 2 blue. 0xE0, 0x1C and
    // 0x03 each fill one field.
    display.tft.pushImage(0, 0, 3, 1, rgb332);
    EXPECT_EQ(zt::pixelAt(0, 0), TFT_RED);
    EXPECT_EQ(zt::pixelAt(1, 0), TFT_GREEN);
    EXPECT_EQ(zt::pixelAt(2, 0), TFT_BLUE);
    const uint8_t indices8[2] = {3, 200 % 16};
    display.tft.pushImage(0, 1, 2, 1, indices8, true, palette);
    EXPECT_EQ(zt::pixelAt(0, 1), 0x1003);
    EXPECT_EQ(zt::pixelAt(1, 1), 0x1008);
    // 4 bits: three pixels a row, rows padded to two bytes.
    const uint8_t nibbles[4] = {0x12, 0x30, 0x45, 0x60};
    // The high nibble comes first, giving indices 1, 2, 3 and then 4, 5, 6. Without the row
    // padding, the second row would start with the unused 0 nibble.
    display.tft.pushImage(0, 2, 3, 2, nibbles, false, palette);
    EXPECT_EQ(zt::pixelAt(0, 2), 0x1001);
    EXPECT_EQ(zt::pixelAt(2, 2), 0x1003);
    EXPECT_EQ(zt::pixelAt(0, 3), 0x1004);
    EXPECT_EQ(zt::pixelAt(2, 3), 0x1006);
    // The uint8_t argument is a palette index to leave out, not a colour. Index 5 is the middle
    // pixel of the second row, so (11, 3) stays paper.
    display.tft.pushImage(10, 2, 3, 2, nibbles, static_cast<uint8_t>(5), false, palette);
    EXPECT_EQ(zt::pixelAt(11, 3), kPaper);
    EXPECT_EQ(zt::pixelAt(10, 3), 0x1004);
    // 1 bit in the bitmap colours.
    const uint8_t bits[2] = {0xA0, 0x40};
    display.tft.setBitmapColor(kInk, kShade);
    // With false and no palette the data is 1 bit per pixel, each row starting on a new byte. The
    // rows read 101 and 010, so ink and shade get three pixels each.
    display.tft.pushImage(0, 10, 3, 2, bits, false);
    EXPECT_EQ(zt::countColour(kInk, 0, 10, 3, 12), 3);
    EXPECT_EQ(zt::countColour(kShade, 0, 10, 3, 12), 3);
}

TEST(TftImages, ReadRectAndPushRectRoundTrip) {
    Display display;
    display.tft.fillRect(3, 3, 2, 2, kInk);
    std::vector<uint16_t> block(16);
    display.tft.readRect(2, 2, 4, 4, block.data());
    EXPECT_EQ(block[0], kPaper);
    // The block starts at (2, 2) and is 4 wide, so index 5 is row 1, column 1: panel pixel (3, 3),
    // the corner of the filled square.
    EXPECT_EQ(block[5], kInk);
    EXPECT_EQ(display.tft.readPixel(4, 4), kInk);
    EXPECT_EQ(display.tft.readPixel(-1, 4), 0);
    display.tft.pushRect(100, 100, 4, 4, block.data());
    // Four ink pixels from the original square and four from its copy.
    EXPECT_EQ(zt::countColour(kInk), 8);
    EXPECT_EQ(zt::pixelAt(101, 101), kInk);
}

}  // namespace
}  // namespace tfttest
