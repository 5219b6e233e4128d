// Solid primitives, rotation and the colour helpers of the display class,
// against the suite's own reference shapes, pixel for pixel.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "panel_spy.h"
#include "reference_shapes.h"
#include "tft_fixture.h"
#include "zepa.h"

namespace tfttest {
namespace {

using gfxtest::PixelMask;

// Draws through the display class, reads the framebuffer back and compares it with pixel masks,
// single pixels or colour counts. Each table entry pairs a draw call in kInk with a lambda that
// marks the expected pixels in a PixelMask; one loop clears the panel, runs both and logs any
// difference, so a bad shape does not hide those after it. The entries share one Display, so none
// may leave behind a state, such as a rotation, that changes a later one. The other tests check
// backgrounds, gradients, rotation and colour conversion against worked values.
struct Example {
    const char* name;
    std::function<void(TFT_eSPI&)> draw;
    std::function<void(PixelMask&)> reference;
};

// The boxes of a mask take inclusive corners while the draw calls take a size: fillRect(10, 20,
// 30, 5) covers columns 10 to 39 and rows 20 to 24. Clipping works on the same ranges, so 310 to
// 329 is cut to 310 to 319 and rows -3 to 2 to 0 to 2. In the arc entry the two sides count angles
// from different zeros, so 0 to 90 for the display is 90 to 180 for the reference, and the radii
// come in the opposite order.
const std::vector<Example> kExamples = {
    {"fillRect", [](TFT_eSPI& t) { t.fillRect(10, 20, 30, 5, kInk); },
     [](PixelMask& m) { m.addBox(10, 20, 39, 24); }},
    {"fillRect clipped", [](TFT_eSPI& t) { t.fillRect(310, -3, 20, 6, kInk); },
     [](PixelMask& m) { m.addBox(310, 0, 319, 2); }},
    {"fillScreen", [](TFT_eSPI& t) { t.fillScreen(kInk); }, [](PixelMask& m) { m.addBox(0, 0, 319, 239); }},
    {"drawRect", [](TFT_eSPI& t) { t.drawRect(5, 6, 4, 3, kInk); },
     [](PixelMask& m) {
         // A 4 by 3 outline from (5, 6) ends at column 5 + 4 - 1 = 8 and row 6 + 3 - 1 = 8.
         m.addBox(5, 6, 8, 6);
         m.addBox(5, 8, 8, 8);
         m.addBox(5, 6, 5, 8);
         m.addBox(8, 6, 8, 8);
     }},
    {"drawFastHLine", [](TFT_eSPI& t) { t.drawFastHLine(3, 4, 7, kInk); }, [](PixelMask& m) { m.addBox(3, 4, 9, 4); }},
    {"drawFastVLine", [](TFT_eSPI& t) { t.drawFastVLine(3, 4, 7, kInk); }, [](PixelMask& m) { m.addBox(3, 4, 3, 10); }},
    {"drawPixel", [](TFT_eSPI& t) { t.drawPixel(319, 239, kInk); }, [](PixelMask& m) { m.add(319, 239); }},
    {"drawPixel off the panel", [](TFT_eSPI& t) { t.drawPixel(320, 5, kInk); }, [](PixelMask&) {}},
    {"drawLine steep", [](TFT_eSPI& t) { t.drawLine(10, 10, 17, 60, kInk); },
     [](PixelMask& m) { gfxtest::referenceLine(m, 10, 10, 17, 60); }},
    {"drawLine shallow backwards", [](TFT_eSPI& t) { t.drawLine(200, 30, 20, 41, kInk); },
     [](PixelMask& m) { gfxtest::referenceLine(m, 200, 30, 20, 41); }},
    {"drawCircle", [](TFT_eSPI& t) { t.drawCircle(100, 100, 37, kInk); },
     [](PixelMask& m) { gfxtest::referenceCircle(m, 100, 100, 37); }},
    {"fillCircle at the edge", [](TFT_eSPI& t) { t.fillCircle(5, 120, 30, kInk); },
     [](PixelMask& m) { gfxtest::referenceFilledCircle(m, 5, 120, 30); }},
    {"drawCircleHelper", [](TFT_eSPI& t) { t.drawCircleHelper(50, 50, 20, 2 | 8, kInk); },
     [](PixelMask& m) { gfxtest::referenceQuadrants(m, 50, 50, 20, 2 | 8); }},
    {"fillCircleHelper", [](TFT_eSPI& t) { t.fillCircleHelper(50, 50, 20, 1, 7, kInk); },
     [](PixelMask& m) { gfxtest::referenceCircleHalves(m, 50, 50, 20, 1, 7); }},
    {"drawRoundRect", [](TFT_eSPI& t) { t.drawRoundRect(20, 30, 100, 50, 12, kInk); },
     [](PixelMask& m) { gfxtest::referenceRoundRect(m, 20, 30, 100, 50, 12); }},
    {"fillRoundRect radius capped", [](TFT_eSPI& t) { t.fillRoundRect(20, 30, 40, 16, 30, kInk); },
     [](PixelMask& m) { gfxtest::referenceFilledRoundRect(m, 20, 30, 40, 16, 30); }},
    {"drawTriangle", [](TFT_eSPI& t) { t.drawTriangle(10, 10, 200, 40, 60, 220, kInk); },
     [](PixelMask& m) {
         gfxtest::referenceLine(m, 10, 10, 200, 40);
         gfxtest::referenceLine(m, 200, 40, 60, 220);
         gfxtest::referenceLine(m, 60, 220, 10, 10);
     }},
    {"fillTriangle", [](TFT_eSPI& t) { t.fillTriangle(10, 10, 200, 40, 60, 220, kInk); },
     [](PixelMask& m) { gfxtest::referenceFilledTriangle(m, 10, 10, 200, 40, 60, 220); }},
    {"drawEllipse", [](TFT_eSPI& t) { t.drawEllipse(160, 120, 70, 30, kInk); },
     [](PixelMask& m) { gfxtest::referenceEllipse(m, 160, 120, 70, 30, true); }},
    {"fillEllipse", [](TFT_eSPI& t) { t.fillEllipse(160, 120, 20, 50, kInk); },
     [](PixelMask& m) { gfxtest::referenceEllipse(m, 160, 120, 20, 50, false); }},
    {"drawArc unsmoothed from six o'clock", [](TFT_eSPI& t) { t.drawArc(160, 120, 50, 40, 0, 90, kInk, kPaper, false); },
     [](PixelMask& m) { gfxtest::referenceArc(m, 160, 120, 40, 50, 90, 180, false); }},
    {"drawBitmap", [](TFT_eSPI& t) {
         // The highest bit is the leftmost pixel and each row starts on a new byte: 0xA0 is 1010
         // 0000, which sets columns 7 and 9. The last bit of 0xE1 lies beyond the width of 3 and
         // must not be drawn.
         static const uint8_t bits[] = {0xA0, 0x40, 0xE1};
         t.drawBitmap(7, 9, bits, 3, 3, kInk);
     },
     [](PixelMask& m) {
         m.add(7, 9);
         m.add(9, 9);
         m.add(8, 10);
         m.addBox(7, 11, 9, 11);
     }},
    {"drawXBitmap", [](TFT_eSPI& t) {
         // Here the lowest bit is the leftmost pixel, so 0x05, binary 101, gives the same first
         // row as 0xA0 does in drawBitmap.
         static const uint8_t bits[] = {0x05, 0x02, 0x07};
         t.drawXBitmap(7, 9, bits, 3, 3, kInk);
     },
     [](PixelMask& m) {
         m.add(7, 9);
         m.add(9, 9);
         m.add(8, 10);
         m.addBox(7, 11, 9, 11);
     }},
};

TEST(TftPrimitives, EachDrawsExactlyItsReferencePixels) {
    Display display;
    gfxtest::CaseLog log;
    for (const Example& e : kExamples) {
        zt::clearFramebuffer(kPaper);
        e.draw(display.tft);
        PixelMask expected;
        e.reference(expected);
        const testing::AssertionResult same = gfxtest::samePixels(gfxtest::pixelsOf(kInk), expected);
        if (!same) log.fail(e.name, same);
        // The mask comparison sees ink only, so a third colour needs its own count. With 100 ink
        // pixels and 2 strays, 76700 pixels are not ink and 76698 are paper, which leaves 2.
        const int strays = gfxtest::pixelsNotOf(kInk).count() - gfxtest::pixelsOf(kPaper).count();
        if (strays != 0) log.fail(e.name, testing::AssertionFailure() << strays << " pixels neither ink nor paper");
    }
    EXPECT_TRUE(log.verdict());
}

// One bit of the 2 by 2 bitmap is set; the three clear ones must be painted in kShade instead of
// leaving the paper. The count over the whole panel also shows that the unused low bits of each
// byte paint nothing.
TEST(TftPrimitives, BitmapWithBackgroundPaintsClearBits) {
    Display display;
    static const uint8_t bits[] = {0x80, 0x00};
    display.tft.drawBitmap(0, 0, bits, 2, 2, kInk, kShade);
    EXPECT_EQ(zt::pixelAt(0, 0), kInk);
    EXPECT_EQ(zt::pixelAt(1, 0), kShade);
    EXPECT_EQ(zt::pixelAt(0, 1), kShade);
    EXPECT_EQ(zt::countColour(kShade), 3);
}

TEST(TftPrimitives, GradientsRunFromTheFirstColourToTheSecond) {
    Display display;
    display.tft.fillRectVGradient(10, 10, 4, 32, TFT_BLACK, TFT_BLUE);
    EXPECT_EQ(zt::pixelAt(10, 10), TFT_BLACK);
    // The last row is 10 + 32 - 1 = 41, so the second colour must be reached inside the rectangle
    // and not one row past it.
    EXPECT_EQ(zt::pixelAt(13, 41), TFT_BLUE);
    // 32 rows, 31 steps of blue: row k is blue k.
    for (int k = 0; k < 32; ++k) EXPECT_EQ(zt::pixelAt(12, 10 + k), k) << k;
    // Green has six bits where blue has five, so it takes 64 columns to give each level one
    // column.
    display.tft.fillRectHGradient(100, 10, 64, 2, TFT_BLACK, TFT_GREEN);
    EXPECT_EQ(zt::pixelAt(100, 10), TFT_BLACK);
    EXPECT_EQ(zt::pixelAt(163, 11), TFT_GREEN);
    // 64 columns, 63 steps of green: column k is green k.
    for (int k = 0; k < 64; ++k) EXPECT_EQ(zt::pixelAt(100 + k, 11), k << 5) << k;
}

TEST(TftRotation, SizesSwapAndThePanelFollows) {
    struct Case {
        uint8_t rotation;
        int width, height;
    };
    // Odd rotations are landscape. 5 has the size of 1, yet getRotation must return it as 5.
    const Case cases[] = {{0, 240, 320}, {1, 320, 240}, {2, 240, 320}, {3, 320, 240}, {5, 320, 240}};
    TFT_eSPI tft;
    tft.init();
    for (const Case& c : cases) {
        // Without the reset, the attach of the previous rotation would still be in the list and
        // the count of one would fail.
        spy::reset();
        tft.setRotation(c.rotation);
        EXPECT_EQ(tft.getRotation(), c.rotation);
        EXPECT_EQ(tft.width(), c.width);
        EXPECT_EQ(tft.height(), c.height);
        // Stops the test on a mismatch, because the next lines read entry 0, which an empty list
        // does not have.
        ASSERT_EQ(spy::attaches().size(), 1u);
        EXPECT_EQ(spy::attaches()[0].name, "ILI9341");
        EXPECT_EQ(spy::attaches()[0].width, c.width);
        EXPECT_EQ(spy::attaches()[0].height, c.height);
        zt::clearFramebuffer(kPaper);
        tft.fillScreen(kInk);
        // The product is 76800 in each rotation, so this shows that the whole panel is filled; the
        // width and height checks above tell which way it is turned.
        EXPECT_EQ(zt::countColour(kInk), c.width * c.height);
    }
}

// init is not called, so the fill must have no effect. The framebuffer is cleared first so that
// ink from an earlier test is not counted.
TEST(TftRotation, NothingIsDrawnBeforeInit) {
    TFT_eSPI tft;
    zt::clearFramebuffer(kPaper);
    tft.fillScreen(kInk);
    EXPECT_EQ(zt::countColour(kInk), 0);
}

TEST(TftColours, ConversionsAndBlending) {
    TFT_eSPI tft;
    EXPECT_EQ(tft.color565(255, 180, 0), TFT_ORANGE);
    EXPECT_EQ(tft.color565(135, 206, 235), TFT_SKYBLUE);
    EXPECT_EQ(tft.color16to8(TFT_RED), 0xE0);
    EXPECT_EQ(tft.color8to16(0xE0), TFT_RED);
    EXPECT_EQ(tft.color8to16(0xFF), TFT_WHITE);
    // The transparent colour must survive the 8-bit form, or it could not serve as a key in an
    // 8-bit sprite. Its green level 9 is binary 001001: the top three bits, 001, are kept and
    // repeated on the way back.
    EXPECT_EQ(tft.color8to16(tft.color16to8(TFT_TRANSPARENT)), TFT_TRANSPARENT);
    EXPECT_EQ(tft.color16to24(TFT_WHITE), 0xFFFFFFu);
    // The top bits of a channel are repeated in its low bits. Red and blue 16 become 128 + 4 =
    // 0x84, while green 32, with six bits, becomes 128 + 2 = 0x82.
    EXPECT_EQ(tft.color16to24(0x8410), 0x848284u);
    EXPECT_EQ(tft.color24to16(0xFFB400), TFT_ORANGE);
    EXPECT_EQ(tft.alphaBlend(0, TFT_WHITE, TFT_BLACK), TFT_BLACK);
    EXPECT_EQ(tft.alphaBlend(255, TFT_WHITE, TFT_BLACK), TFT_WHITE);
    // 128 / 255 of 31 is about 15.6 and of 63 about 31.6, which round to 16 and 32.
    EXPECT_EQ(tft.alphaBlend(128, TFT_WHITE, TFT_BLACK), (16 << 11) | (32 << 5) | 16);
    EXPECT_EQ(tft.alphaBlend24(255, 0x123456, 0), 0x123456u);
}

// A comparison with a colour name on both sides would follow a changed definition unnoticed; these
// literals do not.
TEST(TftColours, NamedColoursHaveTheLibrarysValues) {
    EXPECT_EQ(TFT_NAVY, 0x000F);
    EXPECT_EQ(TFT_LIGHTGREY, 0xD69A);
    EXPECT_EQ(TFT_DARKGREY, 0x7BEF);
    EXPECT_EQ(TFT_GREENYELLOW, 0xB7E0);
    EXPECT_EQ(TFT_PINK, 0xFE19);
    EXPECT_EQ(TFT_BROWN, 0x9A60);
    EXPECT_EQ(TFT_GOLD, 0xFEA0);
    EXPECT_EQ(TFT_SILVER, 0xC618);
    EXPECT_EQ(TFT_VIOLET, 0x915C);
    EXPECT_EQ(TFT_TRANSPARENT, 0x0120);
}

}  // namespace
}  // namespace tfttest
