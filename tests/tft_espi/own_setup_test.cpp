// A sketch that brings its own setup, as with USER_SETUP_LOADED and -D flags:
// its values are kept, and without TOUCH_CS the touch calls are left out. The
// panel stays the board's (this test is built for the 2.8-inch board): the
// sketch draws only where both its configured size and the panel reach.
#define USER_SETUP_LOADED
#define ST7796_DRIVER
#define TFT_WIDTH 320
#define TFT_HEIGHT 480
#define TFT_BL 4
#define TFT_BACKLIGHT_ON LOW
#define SPI_FREQUENCY 27000000

#include <gtest/gtest.h>

#include "TFT_eSPI.h"
#include "sketch_harness.h"
#include "zepa.h"

namespace {

// Declared only while TOUCH_CS is defined: found here means touch was compiled in.
template <typename Display>
auto touchCompiledIn(Display& d, int) -> decltype(d.getTouchRawZ(), true) {
    return true;
}
template <typename Display>
bool touchCompiledIn(Display&, long) {
    return false;
}

TEST(TftOwnSetup, TheSketchsValuesAreKept) {
    EXPECT_EQ(TFT_BL, 4);
    EXPECT_EQ(SPI_FREQUENCY, 27000000);
#if defined(ILI9341_DRIVER)
    ADD_FAILURE() << "a second driver was defined";
#endif
    TFT_eSPI tft;
    EXPECT_FALSE(touchCompiledIn(tft, 0));
    tft.init();
    EXPECT_EQ(tft.width(), 320);
    EXPECT_EQ(tft.height(), 480);
    EXPECT_EQ(zepa::panelWidth(), 240);
    EXPECT_EQ(zepa::panelHeight(), 320);
    zt::clearFramebuffer(TFT_BLACK);
    tft.fillScreen(TFT_RED);
    EXPECT_EQ(zt::countColour(TFT_RED), 240 * 320);
}

}  // namespace
