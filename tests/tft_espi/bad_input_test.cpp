// Calls with arguments no sketch should pass: each must return without
// touching memory it does not own, and leave the panel as it was.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tft_fixture.h"

namespace tfttest {
namespace {

// Runs a table of labelled lambdas, each on a newly constructed Display, and then counts the
// kPaper pixels of the whole panel. The count must be 320 * 240 = 76800, so a single pixel of
// another colour fails the case, and the label tells which one it was. A lambda therefore holds an
// expectation only where a return value matters too. The sprite test at the end makes its calls on
// one Display, so its final count covers them together. Both tests rely on the panel being all
// kPaper once Display is constructed.
struct BadCall {
    const char* name;
    std::function<void(TFT_eSPI&)> call;
};

// pushImage is overloaded on the pixel type, so its null pointers need a cast to choose an
// overload.
const std::vector<BadCall> kBadCalls = {
    {"null string", [](TFT_eSPI& t) { EXPECT_EQ(t.drawString(nullptr, 0, 0, 2), 0); }},
    {"null string width", [](TFT_eSPI& t) { EXPECT_EQ(t.textWidth(nullptr, 4), 0); }},
    {"null image", [](TFT_eSPI& t) { t.pushImage(0, 0, 10, 10, static_cast<const uint16_t*>(nullptr)); }},
    {"null 8-bit image", [](TFT_eSPI& t) { t.pushImage(0, 0, 10, 10, static_cast<const uint8_t*>(nullptr)); }},
    {"null bitmap", [](TFT_eSPI& t) { t.drawBitmap(0, 0, nullptr, 8, 8, kInk); }},
    {"null pixels", [](TFT_eSPI& t) {
         // The window is valid and 100 is exactly its pixel count, so the null pointer is the only
         // thing wrong here.
         t.setAddrWindow(0, 0, 10, 10);
         t.pushColors(static_cast<uint16_t*>(nullptr), 100);
         t.pushPixels(nullptr, 100);
     }},
    {"pixels before any window", [](TFT_eSPI& t) {
         uint16_t p[4] = {kInk, kInk, kInk, kInk};
         t.pushColors(p, 4);
         t.pushBlock(kInk, 1000);
     }},
    {"window entirely off the panel", [](TFT_eSPI& t) {
         uint16_t p[4] = {kInk, kInk, kInk, kInk};
         // Columns -100 to -99 and rows 500 to 501 miss the panel on both axes.
         t.setAddrWindow(-100, 500, 2, 2);
         t.pushColors(p, 4);
     }},
    {"negative window", [](TFT_eSPI& t) {
         t.setAddrWindow(10, 10, -5, 7);
         t.pushBlock(kInk, 50);
     }},
    {"negative image size", [](TFT_eSPI& t) {
         const uint16_t p[4] = {kInk, kInk, kInk, kInk};
         t.pushImage(5, 5, -2, 2, p);
         t.pushImage(5, 5, 2, -2, p);
     }},
    {"huge shapes far away", [](TFT_eSPI& t) {
         t.fillCircle(1000000, 1000000, 50, kInk);
         // x + w would pass INT32_MAX by 95, so the far edge does not fit in 32 bits.
         t.fillRect(INT32_MAX - 5, INT32_MAX - 5, 100, 100, kInk);
         t.fillSmoothCircle(100000, 100000, 10, kInk, kShade);
         t.drawWedgeLine(-1e6f, -1e6f, -1e6f + 10, -1e6f, 3, 3, kInk, kShade);
     }},
    {"null touch calibration", [](TFT_eSPI& t) { t.setTouch(nullptr); }},
    {"free font with no glyphs", [](TFT_eSPI& t) {
         // The font claims characters 32 to 126, so the letters of "text" are in range and the
         // lookup goes on to the null glyph table.
         static uint8_t bitmap[1] = {0};
         static GFXfont empty = {bitmap, nullptr, 32, 126, 10};
         t.setFreeFont(&empty);
         t.setTextDatum(MC_DATUM);
         t.drawString("text", 50, 50);
         t.print("text");
         t.setFreeFont(nullptr);
     }},
};

TEST(TftBadInput, NothingIsDrawnAndNothingBreaks) {
    for (const BadCall& c : kBadCalls) {
        // Constructed inside the loop so that a window, font or datum set by one case cannot reach
        // the next.
        Display display;
        c.call(display.tft);
        EXPECT_EQ(zt::countColour(kPaper), 320 * 240) << c.name;
    }
}

TEST(TftBadInput, SpritesRefuseWhatTheyCannotHold) {
    Display display;
    TFT_eSprite sprite(&display.tft);
    EXPECT_EQ(sprite.createSprite(-1, -1), nullptr);
    EXPECT_FALSE(sprite.pushSprite(0, 0, 0, 0, 10, 10));
    EXPECT_FALSE(sprite.pushToSprite(nullptr, 0, 0));
    EXPECT_FALSE(sprite.pushRotated(45));
    sprite.scroll(3, 3);
    sprite.setColorDepth(3);
    EXPECT_EQ(sprite.getColorDepth(), 16);
    // Without a parent the sprite can still hold pixels but has no panel to push them to.
    // pushSprite returns nothing to check here, so the final count stands in for it.
    TFT_eSprite orphan(nullptr);
    ASSERT_NE(orphan.createSprite(4, 4), nullptr);
    orphan.pushSprite(0, 0);
    EXPECT_FALSE(orphan.pushRotated(90));
    EXPECT_EQ(zt::countColour(kPaper), 320 * 240);
}

}  // namespace
}  // namespace tfttest
