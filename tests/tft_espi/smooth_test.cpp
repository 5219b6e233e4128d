// Anti-aliased shapes: solid inside, untouched outside, blends of the two
// colours on the edge, the symmetry of the shape, and angles from 6 o'clock.
#include <gtest/gtest.h>

#include <cmath>

#include "tft_fixture.h"

namespace tfttest {
namespace {

// Every channel of c lies between those of a and b.
bool between(uint16_t c, uint16_t a, uint16_t b) {
    // Channels are compared one by one because packed values mislead: green, 0x07E0, is
    // numerically between black and red, 0xF800, but is no blend of them.
    const int shifts[] = {11, 5, 0};
    const int masks[] = {0x1F, 0x3F, 0x1F};
    for (int k = 0; k < 3; ++k) {
        const int v = (c >> shifts[k]) & masks[k];
        // Either colour may be the brighter one, and differently in each channel, so the limits
        // are sorted per channel.
        const int lo = std::min((a >> shifts[k]) & masks[k], (b >> shifts[k]) & masks[k]);
        const int hi = std::max((a >> shifts[k]) & masks[k], (b >> shifts[k]) & masks[k]);
        if (v < lo || v > hi) return false;
    }
    return true;
}

TEST(TftSmooth, FilledCircleIsSolidInsideBlendedOnTheEdgeAndSymmetric) {
    Display display;
    display.tft.fillSmoothCircle(100, 100, 20, TFT_WHITE, TFT_BLACK);
    for (int dy = -25; dy <= 25; ++dy) {
        for (int dx = -25; dx <= 25; ++dx) {
            const double d = std::hypot(dx, dy);
            const uint16_t p = zt::pixelAt(100 + dx, 100 + dy);
            // Up to the radius the pixel must be solid and from 21.5 outwards untouched. The ring
            // between may hold either colour or a blend, so no exact edge width is demanded.
            if (d <= 20) {
                EXPECT_EQ(p, TFT_WHITE) << dx << "," << dy;
            } else if (d >= 21.5) {
                EXPECT_EQ(p, kPaper) << dx << "," << dy;
            } else if (p != kPaper) {
                EXPECT_TRUE(between(p, TFT_WHITE, TFT_BLACK)) << dx << "," << dy;
            }
            // A left-right mirror and a swap of the axes, checked at each offset, together give
            // all eight symmetries of a circle.
            EXPECT_EQ(p, zt::pixelAt(100 - dx, 100 + dy));
            EXPECT_EQ(p, zt::pixelAt(100 + dy, 100 + dx));
        }
    }
}

TEST(TftSmooth, WithoutABackgroundTheEdgeBlendsWithWhatIsThere) {
    Display display;
    // The shaded square reaches well past the circle, so an edge blended with the paper instead of
    // the shade would show up.
    display.tft.fillRect(0, 0, 200, 200, kShade);
    display.tft.fillSmoothCircle(100, 100, 20, kInk);
    int edge = 0;
    for (int dy = -22; dy <= 22; ++dy) {
        for (int dx = -22; dx <= 22; ++dx) {
            const uint16_t p = zt::pixelAt(100 + dx, 100 + dy);
            if (p == kInk || p == kShade) continue;
            ++edge;
            EXPECT_TRUE(between(p, kInk, kShade)) << dx << "," << dy;
        }
    }
    // Guards the loop above, which would also pass if no pixel were blended at all.
    EXPECT_GT(edge, 20);
}

TEST(TftSmooth, ArcAnglesRunClockwiseFromSixOClock) {
    Display display;
    display.tft.drawSmoothArc(160, 120, 50, 40, 0, 90, kInk, kPaper);
    // Radius 45 is the middle of the ring from 40 to 50. On the diagonal, d is 31, about 43.8 from
    // the centre and still inside the ring.
    const int m = 45;
    const int d = static_cast<int>(m * std::sqrt(0.5));
    EXPECT_EQ(zt::pixelAt(160 - d, 120 + d), kInk);  // between 6 and 9 o'clock
    EXPECT_EQ(zt::pixelAt(160 + d, 120 + d), kPaper);
    EXPECT_EQ(zt::pixelAt(160, 120 - m), kPaper);
    EXPECT_EQ(zt::pixelAt(160, 120), kPaper);
    // About 46 from the centre, so within the ring's radii; only the end angle keeps it clear.
    EXPECT_EQ(zt::pixelAt(160 - m, 110), kPaper);  // past 9 o'clock
}

TEST(TftSmooth, WideLinesAndSpots) {
    Display display;
    display.tft.drawWideLine(10, 50, 60, 50, 5, kInk, kPaper);
    // A width of 5 around row 50 covers rows 48 to 52. Rows 47 and 53 may be blended, so the paper
    // is checked one row further out.
    for (int y = 48; y <= 52; ++y) EXPECT_EQ(zt::pixelAt(30, y), kInk) << y;
    EXPECT_EQ(zt::pixelAt(30, 46), kPaper);
    EXPECT_EQ(zt::pixelAt(30, 54), kPaper);
    display.tft.drawSpot(200, 100, 3, kInk, kPaper);
    EXPECT_EQ(zt::pixelAt(200, 100), kInk);
    EXPECT_EQ(zt::pixelAt(200, 105), kPaper);
}

TEST(TftSmooth, BlendedPixelsReturnWhatWasStored) {
    Display display;
    EXPECT_EQ(display.tft.drawPixel(5, 5, TFT_WHITE, 128, TFT_BLACK), display.tft.alphaBlend(128, TFT_WHITE, TFT_BLACK));
    EXPECT_EQ(zt::pixelAt(5, 5), display.tft.alphaBlend(128, TFT_WHITE, TFT_BLACK));
    TFT_eSprite sprite(&display.tft);
    sprite.setColorDepth(8);
    sprite.createSprite(4, 4);
    sprite.fillSprite(TFT_BLACK);
    // No background is passed, so the sprite's own pixel is what the colour is blended with. White
    // survives the 8-bit form unchanged, which lets the returned and the stored value be compared
    // directly.
    const uint16_t stored = sprite.drawPixel(1, 1, TFT_WHITE, 255);
    EXPECT_EQ(stored, TFT_WHITE);
    EXPECT_EQ(sprite.readPixel(1, 1), TFT_WHITE);
}

}  // namespace
}  // namespace tfttest
