// Touch through the display: raw readings of the simulated finger, the
// conversion with and without a calibration, the corner routine, and buttons.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tft_fixture.h"
#include "temp_dir.h"
#include "zepa.h"

namespace tfttest {
namespace {

// Lifts the finger when the scope ends, including when an ASSERT leaves the test early. Otherwise
// the press would carry over into the next test.
struct Lifted {
    ~Lifted() { zt::release(); }
};

TEST(TftTouch, NoFingerNoTouch) {
    Display display;
    zt::release();
    // Nonzero start values show that getTouch leaves the outputs alone when there is no touch.
    uint16_t x = 7, y = 7;
    EXPECT_EQ(display.tft.getTouch(&x, &y), 0);
    EXPECT_EQ(display.tft.getTouchRawZ(), 0);
    EXPECT_EQ(x, 7);
}

TEST(TftTouch, UncalibratedTouchesLandOnTheFingersPixel) {
    Display display;
    Lifted lifted;
    // Two opposite corners are included because rounding errors at the edges would give a
    // neighbouring pixel or one off the panel.
    for (const auto& [px, py] : {std::pair{100, 50}, {0, 0}, {319, 239}, {160, 120}}) {
        zt::pressAt(static_cast<int16_t>(px), static_cast<int16_t>(py));
        uint16_t x = 0, y = 0;
        ASSERT_EQ(display.tft.getTouch(&x, &y), 1) << px << "," << py;
        EXPECT_EQ(x, px);
        EXPECT_EQ(y, py);
    }
}

TEST(TftTouch, RawReadingsPressureAndThreshold) {
    Display display;
    Lifted lifted;
    zt::pressAt(100, 50);
    uint16_t x = 0, y = 0;
    EXPECT_TRUE(display.tft.getTouchRaw(&x, &y));
    // Raw readings span 0 to 4095 over pixels 0 to 319, so x = 100 reads 1283. The rows scale by
    // 239 in the same way, and y = 50 reads 856.
    EXPECT_EQ(x, 100 * 4095 / 319);
    EXPECT_EQ(y, 50 * 4095 / 239);
    EXPECT_GT(display.tft.getTouchRawZ(), 600);
    // The finger is still down; a threshold above its pressure makes the press count as no touch.
    EXPECT_EQ(display.tft.getTouch(&x, &y, 4000), 0);
}

TEST(TftTouch, CalibrationValuesConvertRawReadings) {
    struct Case {
        uint16_t flags;
        uint16_t x, y;  // for the finger at (100, 50)
    };
    const uint16_t rawX = 100 * 4095 / 319;
    const uint16_t rawY = 50 * 4095 / 239;
    // The flags are bits: 1 exchanges the axes, 2 mirrors x and 4 mirrors y. Raw 1283 and 856
    // convert to (100, 50), mirrored x gives 220, mirrored y gives 190, and exchanged axes give
    // (66, 75).
    const Case cases[] = {{0, static_cast<uint16_t>(rawX * 320 / 4096), static_cast<uint16_t>(rawY * 240 / 4096)},
                          {2, static_cast<uint16_t>(320 - rawX * 320 / 4096), static_cast<uint16_t>(rawY * 240 / 4096)},
                          {4, static_cast<uint16_t>(rawX * 320 / 4096), static_cast<uint16_t>(240 - rawY * 240 / 4096)},
                          {1, static_cast<uint16_t>(rawY * 320 / 4096), static_cast<uint16_t>(rawX * 240 / 4096)}};
    Display display;
    Lifted lifted;
    zt::pressAt(100, 50);
    for (const Case& c : cases) {
        // The order is x start, x span, y start, y span, flags. A start of 0 and a span of 4096
        // reduce the conversion to a plain scaling.
        uint16_t cal[5] = {0, 4096, 0, 4096, c.flags};
        display.tft.setTouch(cal);
        uint16_t x = 0, y = 0;
        ASSERT_EQ(display.tft.getTouch(&x, &y), 1) << c.flags;
        EXPECT_EQ(x, c.x) << c.flags;
        EXPECT_EQ(y, c.y) << c.flags;
    }
    // A calibration that puts the finger off the panel reports no touch.
    uint16_t offPanel[5] = {3000, 4096, 0, 4096, 0};
    display.tft.setTouch(offPanel);
    uint16_t x = 0, y = 0;
    EXPECT_EQ(display.tft.getTouch(&x, &y), 0);
}

TEST(TftTouch, CornerRoutineReadsEachCornerInTurn) {
    Display display;
    zt::release();
    zt::TempDir dir;
    const std::string script = dir.path() + "/corners.txt";
    FILE* f = std::fopen(script.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // The order is top left, bottom left, top right, bottom right. Each press is followed by a
    // release so that the routine can tell one corner from the next.
    std::fputs("100 down 0 0\n200 up\n300 down 0 239\n400 up\n500 down 319 0\n600 up\n700 down 319 239\n800 up\n",
               f);
    // The file must be closed before playback, or buffered lines might not be there to read.
    std::fclose(f);
    ASSERT_TRUE(zepa::playTouchScript(script.c_str()));
    uint16_t cal[5] = {};
    display.tft.calibrateTouch(cal, kInk, kShade, 15);
    EXPECT_EQ(cal[0], 0);
    // The corners pressed are 319 pixels apart, but the conversion multiplies by the width of 320,
    // so the span is stretched to match: 4107. The rows give 4112 in the same way.
    EXPECT_EQ(cal[1], 4095 * 320 / 319);
    EXPECT_EQ(cal[2], 0);
    EXPECT_EQ(cal[3], 4095 * 240 / 239);
    EXPECT_EQ(cal[4], 0);
    // The markers are erased; the screen shows only paper and the erased corners.
    EXPECT_EQ(zt::countColour(kInk), 0);
    EXPECT_EQ(zt::pixelAt(0, 0), kShade);
    // No setTouch call follows, so these presses use the calibration that calibrateTouch left in
    // force.
    Lifted lifted;
    for (const auto& [px, py] : {std::pair{0, 0}, {319, 239}, {160, 120}}) {
        zt::pressAt(static_cast<int16_t>(px), static_cast<int16_t>(py));
        uint16_t x = 0, y = 0;
        ASSERT_EQ(display.tft.getTouch(&x, &y), 1);
        // Integer division can lose a pixel: column 160 reads 2053, and 2053 * 320 / 4107 gives
        // 159.
        EXPECT_NEAR(x, px, 1);
        EXPECT_NEAR(y, py, 1);
    }
}

TEST(TftButton, DrawnCentredWithItsLabel) {
    Display display;
    TFT_eSPI_Button button;
    char label[] = "OK";
    button.initButton(&display.tft, 100, 50, 80, 30, TFT_WHITE, kShade, kInk, label, 2);
    // A datum that would not centre the label, so the checks show that drawButton both centres it
    // and restores the caller's setting.
    display.tft.setTextDatum(TR_DATUM);
    button.drawButton();
    EXPECT_EQ(display.tft.getTextDatum(), TR_DATUM);
    EXPECT_EQ(zt::pixelAt(100, 35), TFT_WHITE);
    // Two pixels inside the left edge at 60 and well clear of the label, so this samples the fill.
    EXPECT_EQ(zt::pixelAt(62, 50), kShade);
    // "OK" at size 2: 24 x 16, centred on (100, 50).
    const int labelInk = zt::countColour(kInk);
    EXPECT_GT(labelInk, 0);
    // All the ink on the panel lies within the label's box, so none of it strayed.
    EXPECT_EQ(zt::countColour(kInk, 88, 42, 112, 58), labelInk);
    // Inverted drawing exchanges fill and label colours. The label must cover as many pixels as
    // before, now in shade.
    button.drawButton(true);
    EXPECT_EQ(zt::pixelAt(62, 50), kInk);
    EXPECT_EQ(zt::countColour(kShade, 88, 42, 112, 58), labelInk);
}

TEST(TftButton, ContainsAndPressStates) {
    TFT_eSPI_Button button;
    char label[] = "Go";
    // A null display is enough here, since the button is never drawn. The position is the upper
    // left corner, and the right and bottom limits, 10 + 30 and 20 + 40, are already outside.
    button.initButtonUL(nullptr, 10, 20, 30, 40, 0, 0, 0, label, 1);
    EXPECT_TRUE(button.contains(10, 20));
    EXPECT_TRUE(button.contains(39, 59));
    EXPECT_FALSE(button.contains(40, 20));
    EXPECT_FALSE(button.contains(10, 60));
    button.press(true);
    EXPECT_TRUE(button.justPressed());
    EXPECT_TRUE(button.isPressed());
    // justPressed reports a change between the last two press calls, so a second call with the
    // same state clears it. Releases work the same way, which is why press must be called on each
    // poll.
    button.press(true);
    EXPECT_FALSE(button.justPressed());
    button.press(false);
    EXPECT_TRUE(button.justReleased());
    button.press(false);
    EXPECT_FALSE(button.justReleased());
}

}  // namespace
}  // namespace tfttest
