// Sketches of this library's usual kind, run as programs with touch scripts;
// their exit screenshots are compared with screens the test draws itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "TFT_eSPI.h"
#include "counter_layout.h"
#include "demo_check.h"
#include "sketch_harness.h"
#include "temp_dir.h"
#include "tresk_board.h"

namespace {

// Runs built sketches as separate programs, feeds them scripted taps and checks their exit status,
// their output and, in two tests, their exit screenshot. A tap becomes two script lines: tap(300,
// 10, 20) gives "300 down 10 20" and "450 up". The scripts start their taps more than 150 apart
// and in order, so the finger is up before it goes down again. The expected counter screen is
// drawn in the test's own process and compared pixel by pixel with the sketch's screenshot. Button
// positions come from counter_layout and the panel's width, so they follow the board.
std::string tap(int at, int x, int y) {
    return std::to_string(at) + " down " + std::to_string(x) + " " + std::to_string(y) + "\n" +
           std::to_string(at + 150) + " up\n";
}

// Differences between a screenshot and an expected panel, naming the first.
testing::AssertionResult sameScreen(const zt::BmpImage& shot, const std::vector<uint16_t>& expected, int width) {
    int differ = 0;
    std::string first;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            // expected holds rows of width pixels one after another: pixel (3, 2) of a 320-wide
            // panel is entry 2 * 320 + 3 = 643. The loops take their limits from the screenshot,
            // so expected must cover at least that size.
            const uint16_t want = expected[static_cast<size_t>(y * width + x)];
            if (shot.rgb565(x, y) == want) continue;
            // The old count is tested, so only the first mismatch in reading order is named while
            // the counting goes on.
            if (differ++ == 0) first = std::to_string(x) + "," + std::to_string(y);
        }
    }
    if (differ == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << differ << " pixels differ, the first at " << first;
}

// The counter's screen with every button up and the given value, drawn with
// positions worked out here: title and hint by their widths, the value sprite
// in its 8-bit colours (navy becomes 0x000A).
std::vector<uint16_t> counterScreen(int value) {
    TFT_eSPI tft;
    tft.init();
    tft.setRotation(1);
    const int w = tft.width();
    tft.fillScreen(TFT_BLACK);
    tft.setTextColor(TFT_YELLOW, TFT_BLACK);
    // The datum stays at its default, the top left, so centring is done by hand and does not lean
    // on the datum handling that the sketch uses.
    tft.drawString("Counter", w / 2 - tft.textWidth("Counter", 4) / 2, 10, 4);
    // Font 2 is 16 pixels high, so a text centred on row 60 starts at row 52.
    tft.drawString("tap - or +", w / 2 - tft.textWidth("tap - or +", 2) / 2, 60 - 8, 2);
    const char* labels[] = {"-", "+"};
    for (int i = 0; i < 2; ++i) {
        // buttonX gives the centre of a button. On a 320-wide panel the first one is centred on 90
        // and starts at 90 - 40 = 50.
        const int left = counter_layout::buttonX(w, i) - counter_layout::kButtonWidth / 2;
        const int top = counter_layout::kButtonY - counter_layout::kButtonHeight / 2;
        const int radius = counter_layout::kButtonHeight / 4;
        tft.fillRoundRect(left, top, counter_layout::kButtonWidth, counter_layout::kButtonHeight, radius, TFT_DARKGREY);
        // The outline has to follow the fill, which would otherwise cover it.
        tft.drawRoundRect(left, top, counter_layout::kButtonWidth, counter_layout::kButtonHeight, radius, TFT_WHITE);
        tft.setTextColor(TFT_WHITE, TFT_DARKGREY);
        tft.setTextSize(3);
        // A font 1 character cell is 6 by 8, so at size 3 it is 18 by 24, and half of that is
        // taken off the centre.
        tft.drawString(labels[i], counter_layout::buttonX(w, i) - 9, counter_layout::kButtonY - 12, 1);
        // Back to size 1, or the value in font 4 below would be measured and drawn three times too
        // large.
        tft.setTextSize(1);
    }
    // Navy has blue level 15, binary 01111. An 8-bit colour keeps the top two bits, 01, which come
    // back as 01010, or 10.
    const uint16_t navy8 = 0x000A;
    const int sx = counter_layout::spriteX(w);
    tft.fillRect(sx, counter_layout::kSpriteY, counter_layout::kSpriteWidth, counter_layout::kSpriteHeight, navy8);
    tft.setTextColor(TFT_WHITE, navy8);
    const std::string text = std::to_string(value);
    // Font 4 is 26 pixels high, hence the 13 above the sprite's middle.
    tft.drawString(text.c_str(), sx + counter_layout::kSpriteWidth / 2 - tft.textWidth(text.c_str(), 4) / 2,
                   counter_layout::kSpriteY + counter_layout::kSpriteHeight / 2 - 13, 4);
    return zt::panelSnapshot();
}

// The configuration macros carry the board's own values.
TEST(TftSketches, ConfigurationComesFromTheBoard) {
    EXPECT_EQ(TFT_BL, tresk::kBacklightPin);
    EXPECT_EQ(TOUCH_CS, tresk::kTouchCs);
    // The board's panel is set up in landscape (rotation 1); the macros give it in portrait.
    EXPECT_EQ(TFT_WIDTH, tresk::display.height());
    EXPECT_EQ(TFT_HEIGHT, tresk::display.width());
#if defined(TRESK_BOARD_35)
    EXPECT_STREQ(TFT_ESPI_BOARD_DRIVER, "ST7796");
#else
    EXPECT_STREQ(TFT_ESPI_BOARD_DRIVER, "ILI9341");
#endif
}

TEST(TftSketches, CounterButtonsChangeTheValueInTheSprite) {
    TFT_eSPI probe;
    probe.setRotation(1);
    const int w = probe.width();
    const int minusX = counter_layout::buttonX(w, 0);
    const int plusX = counter_layout::buttonX(w, 1);
    // The value starts at 5, so plus, plus, minus must print 6, 7, 6. The last tap is 20 rows
    // below the centre, still inside the half height of 25.
    const std::string script = tap(300, plusX, counter_layout::kButtonY) + tap(700, plusX, counter_layout::kButtonY) +
                               tap(1100, minusX, counter_layout::kButtonY + 20);
    const zt::SketchRun run = zt::runSketch(COUNTER_SKETCH, script, 1800);
    EXPECT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_EQ(run.result.out, "counter ready\nvalue 6\nvalue 7\nvalue 6\n");
    ASSERT_TRUE(run.screenshot) << run.screenshotError;
    // The last finger lifts at 1250 and the run ends at 1800, which leaves time for the button to
    // be redrawn as released.
    EXPECT_TRUE(sameScreen(*run.screenshot, counterScreen(6), w));
}

// With the raw range of a real panel given, uncalibrated touches still land on the touched pixel:
// taps at the buttons' edges press them.
TEST(TftSketches, CounterButtonsAnswerUnderAGivenTouchRange) {
    TFT_eSPI probe;
    probe.setRotation(1);
    const int w = probe.width();
    // On a 320-wide panel the plus button spans columns 190 to 269. The third tap, at 270, must
    // print nothing.
    const int left = counter_layout::buttonX(w, 1) - counter_layout::kButtonWidth / 2;
    const int right = left + counter_layout::kButtonWidth - 1;
    const int outside = right + 1;
    const std::string script =
        tap(300, left, counter_layout::kButtonY) + tap(700, right, counter_layout::kButtonY) + tap(1100, outside, 170);
    zt::TempDir dir;
    const std::string path = dir.file("taps.txt");
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(script.c_str(), f);
    // Closed before the program starts, so that the buffered script is in the file when it is
    // read.
    std::fclose(f);
    const zt::RunResult result = zt::runProgram(
        COUNTER_SKETCH, {"--headless", "--touch-range", "3700,200,240,3800", "--input", path, "--exit-after", "1600"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "counter ready\nvalue 6\nvalue 7\n");
}

TEST(TftSketches, CalibrationThenDotsWhereTouched) {
    TFT_eSPI probe;
    probe.setRotation(1);
    const int w = probe.width();
    const int h = probe.height();
    // The corners come in the order the calibration asks for them: top left, bottom left, top
    // right, bottom right. The fifth tap is the one that draws.
    const std::string script = tap(200, 0, 0) + tap(500, 0, h - 1) + tap(800, w - 1, 0) + tap(1100, w - 1, h - 1) +
                               tap(1400, 50, 60);
    const zt::SketchRun run = zt::runSketch(CALIBRATION_SKETCH, script, 2000);
    EXPECT_EQ(run.result.status, 0) << run.result.err;
    // The outer taps are w - 1 pixels apart but the range must span w, so 4095 is stretched by w /
    // (w - 1). For 320 columns that is 4107 after integer division.
    const std::string cal = "cal 0 " + std::to_string(4095 * w / (w - 1)) + " 0 " +
                            std::to_string(4095 * h / (h - 1)) + " 0\n";
    EXPECT_EQ(run.result.out, cal);
    ASSERT_TRUE(run.screenshot) << run.screenshotError;
    // The box starts inside out, so the first green pixel sets all four sides. With no green at
    // all, right - left is negative and the size check fails.
    int left = w, right = -1, top = h, bottom = -1, others = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint16_t p = run.screenshot->rgb565(x, y);
            if (p == TFT_GREEN) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            } else if (p != TFT_BLACK) {
                ++others;
            }
        }
    }
    EXPECT_EQ(others, 0);
    EXPECT_NEAR((left + right) / 2.0, 50, 1);
    EXPECT_NEAR((top + bottom) / 2.0, 60, 1);
    // A dot of radius 3 reaches from 47 to 53 around 50, a difference of 6. Its centre may be off
    // by one from rounding, but a finger read at two places would widen the box.
    EXPECT_EQ(right - left, 6);
    EXPECT_EQ(bottom - top, 6);
}

}  // namespace
