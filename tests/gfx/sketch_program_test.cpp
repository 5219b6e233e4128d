// The calibrated-touch sketch run headless end to end: taps from a touch
// script, the raw range set with --touch-range, the serial report and the
// final screenshot checked pixel by pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bmp_reader.h"
#include "process.h"
#include "temp_dir.h"

namespace {

// Runs two sketches as separate programs and judges them by exit status, printed text and the
// screenshot they save. For the calibrated sketch, runSketch turns taps into a timed script,
// starts the program and loads the picture; the canvas test does the same steps itself with fixed
// arguments. The expected colours and positions repeat numbers from the sketches' own drawing
// calls, so a change there has to be followed here.
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kRed = 0xF800;     // RGB565_RED
constexpr uint16_t kYellow = 0xFFE0;  // YELLOW
constexpr uint16_t kNavy = 0x000F;    // the older NAVY
constexpr uint16_t kWhite = 0xFFFF;
constexpr int kWidth = 320;
constexpr int kHeight = 240;
// Height of the bar that the calibrated sketch fills with NAVY behind its text.
constexpr int kHeaderRows = 20;

struct Tap {
    int x;
    int y;
};

// Each tap held for 300 ms, 300 ms apart.
std::string tapScript(const std::vector<Tap>& taps) {
    std::ostringstream script;
    // Times are in milliseconds from 100 on: the first tap is down at 100 and up at 400, the
    // second down at 700.
    int at = 100;
    for (const Tap& t : taps) {
        script << at << " down " << t.x << " " << t.y << "\n" << at + 300 << " up\n";
        at += 600;
    }
    return script.str();
}

struct SketchRun {
    zt::RunResult result;
    std::optional<zt::BmpImage> screen;
};

SketchRun runSketch(const std::vector<Tap>& taps, const std::vector<std::string>& extra) {
    zt::TempDir folder;
    zt::writeFile(folder.file("taps.txt"), tapScript(taps));
    // The last release comes at 600 * n - 200, so exiting at 600 * n + 500 leaves 700 ms for the
    // sketch to handle it. With four taps that is 2200 and 2900.
    std::vector<std::string> args = {"--headless", "--input",      folder.file("taps.txt"),
                                     "--exit-after", std::to_string(600 * taps.size() + 500), "--screenshot",
                                     folder.file("out.bmp")};
    args.insert(args.end(), extra.begin(), extra.end());
    SketchRun run;
    run.result = zt::runProgram(CALIBRATED_SKETCH, args);
    run.screen = zt::readBmp(folder.file("out.bmp"));
    return run;
}

std::set<std::string> touchLines(const std::string& out) {
    std::set<std::string> lines;
    std::istringstream text(out);
    for (std::string line; std::getline(text, line);) {
        // The sketch prints a line on each pass of its loop while the finger is down, so one tap
        // gives many equal lines. The set folds them together, and a stray position would still
        // show as an extra entry.
        if (line.rfind("touch ", 0) == 0) lines.insert(line);
    }
    return lines;
}

// Order is x min, x max, y min, y max, equal to the sketch's TOUCH_ constants, so its mapping
// undoes the simulated readings.
const std::string kCalibration = "200,3700,240,3800";
// The 5x5 marks must not overlap, leave the panel or touch the header, or the pixel total below no
// longer holds.
const std::vector<Tap> kTaps = {{50, 100}, {300, 200}, {160, 120}, {12, 230}};

TEST(CalibratedSketch, TapsLandWhereTheFingerWasWithThePanelsRawRange) {
    const SketchRun run = runSketch(kTaps, {"--touch-range", kCalibration});
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_EQ(run.result.out.rfind("ready\n", 0), 0u) << run.result.out;
    const std::set<std::string> expected = {"touch 50 100", "touch 300 200", "touch 160 120", "touch 12 230"};
    EXPECT_EQ(touchLines(run.result.out), expected) << run.result.out;

    ASSERT_TRUE(run.screen);
    const zt::BmpImage& screen = *run.screen;
    ASSERT_EQ(screen.width, kWidth);
    ASSERT_EQ(screen.height, kHeight);
    // Counts the pixels expected to be coloured, not those found; as each pixel is also compared,
    // 100 means four whole marks.
    int marks = 0;
    for (int y = kHeaderRows; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            uint16_t want = kBlack;
            for (const Tap& t : kTaps) {
                if (x == t.x && y == t.y) {
                    want = kYellow;
                } else if (std::abs(x - t.x) <= 2 && std::abs(y - t.y) <= 2) {
                    want = kRed;
                }
            }
            marks += want != kBlack;
            ASSERT_EQ(screen.rgb565(x, y), want) << "pixel " << x << ", " << y;
        }
    }
    EXPECT_EQ(marks, 4 * 25);
    // The header: the older NAVY behind white text.
    EXPECT_EQ(screen.count(kNavy, 0, 0, kWidth, kHeaderRows) + screen.count(kWhite, 0, 0, kWidth, kHeaderRows),
              kWidth * kHeaderRows);
    EXPECT_GT(screen.count(kWhite, 0, 0, kWidth, kHeaderRows), 40) << "the header text";
}

TEST(CalibratedSketch, WithTheFullDefaultRangeTheSameTapsMissByTheCalibration) {
    // For y, a reading near 1713 becomes (1713 - 240) * 240 / 3560, which integer division cuts to
    // 99.
    const SketchRun run = runSketch({{50, 100}}, {});
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    // 50 reads 641 of 0..4095, which the sketch's 200..3700 places at 40.
    EXPECT_EQ(touchLines(run.result.out), std::set<std::string>{"touch 40 99"}) << run.result.out;
}

TEST(CalibratedSketch, ARawRangeMustBeFourReadingsOfTheController) {
    for (const std::string value : {"1,2,3", "0,4096,0,10", "a,b,c,d", "1,2,3,4,5", "-1,2,3,4", "1,2,3,4x", ""}) {
        // No --exit-after is given, so the program has to end by itself on rejecting the value.
        const zt::RunResult run = zt::runProgram(CALIBRATED_SKETCH, {"--headless", "--touch-range", value});
        EXPECT_EQ(run.status, 2) << value;
        EXPECT_EQ(run.err.rfind("zepa: bad value for --touch-range: " + value + "\n", 0), 0u) << run.err;
        EXPECT_EQ(run.out.find("ready"), std::string::npos) << "the sketch must not start for " << value;
    }
}

// The gauge sketch: a rotated 480x320 panel of its own, a 200x100 canvas flushed at (140, 110).
TEST(CanvasSketch, FramesReachThePanelOnlyThroughTheCanvasAtItsOffset) {
    zt::TempDir folder;
    // The sketch counts presses, not positions, so two taps on one spot must give two steps,
    // however long each is held.
    zt::writeFile(folder.file("taps.txt"), tapScript({{10, 10}, {10, 10}}));
    const zt::RunResult run = zt::runProgram(CANVAS_SKETCH, {"--headless", "--input", folder.file("taps.txt"),
                                                             "--exit-after", "1700", "--screenshot",
                                                             folder.file("out.bmp")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "ready\nsteps 1\nsteps 2\n");
    const auto screen = zt::readBmp(folder.file("out.bmp"));
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->width, 480);
    ASSERT_EQ(screen->height, 320);
    const int canvasPixels = 200 * 100;
    EXPECT_EQ(screen->count(kBlack), 480 * 320 - canvasPixels) << "black everywhere but the canvas";
    // The right and bottom bounds are exclusive: 140 + 200 and 110 + 100.
    EXPECT_EQ(screen->count(kBlack, 140, 110, 340, 210), 0);
    struct Sample {
        int x, y;
        uint16_t colour;
        const char* what;
    };
    // Offsets are canvas coordinates around the gauge centre (100, 80). Point (47, 66) is about 55
    // away at roughly 195 degrees, inside the orange 180..240 part; (100, 25) is 55 straight up at
    // 270, where the grey remains. The needle's tip starts at row 30, so row 32 is white.
    const Sample samples[] = {
        {140, 110, 0x328A, "canvas corner, RGB565_DARKSLATEGRAY"},
        {339, 209, 0x328A, "far canvas corner"},
        {156, 126, 0x0010, "rounded box, RGB565_NAVY"},
        {140 + 47, 110 + 66, 0xFD20, "gauge after two steps, RGB565_ORANGE"},
        {140 + 100, 110 + 25, 0x6B4D, "rest of the gauge, RGB565_DIMGRAY"},
        {140 + 100, 110 + 32, kWhite, "needle"},
    };
    for (const Sample& s : samples) EXPECT_EQ(screen->rgb565(s.x, s.y), s.colour) << s.what;
    EXPECT_EQ(screen->count(kYellow, 140, 110, 340, 210), 2 * (9 + 5)) << "\"abab\" in the three-glyph font";
}

}  // namespace
