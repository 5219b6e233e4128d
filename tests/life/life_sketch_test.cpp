// The Life demo as a program of its own, run headless with a touch script; the exit
// screenshot is checked for what holds whatever the number of generations.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "demo_check.h"
#include "life.h"
#include "tresk_board.h"

namespace {

constexpr char kBannerLine[] = "ZEPA life: touch to add cells, tap top-left to reseed";

// Cells that are not 3 x 3 squares of one age colour, or gap pixels that are not black.
int malformedCells(const zt::BmpImage& image) {
    int malformed = 0;
    for (int r = 0; r < image.height / 4; ++r) {
        for (int c = 0; c < image.width / 4; ++c) {
            const uint16_t colour = image.rgb565(4 * c, 4 * r);
            const bool ageColour = colour == 0x0000 || colour == 0xFFFF || colour == 0x7F3F ||
                                   colour == 0x3C7F || colour == 0x69F9;
            bool sound = ageColour;
            for (int i = 0; i < 16; ++i) {
                const int dx = i % 4;
                const int dy = i / 4;
                const bool gap = dx == 3 || dy == 3;
                sound = sound && image.rgb565(4 * c + dx, 4 * r + dy) == (gap ? 0 : colour);
            }
            malformed += !sound;
        }
    }
    return malformed;
}

// Runs the program; the console must show the banner first, then only reports of
// generations that are multiples of 100. Returns the reports.
std::vector<std::string> runLife(const std::string& script, int exitAfterMs, zt::SketchRun& run) {
    run = zt::runSketch(LIFE_SKETCH, script, exitAfterMs);
    EXPECT_EQ(run.result.status, 0) << run.result.err;
    std::istringstream lines(run.result.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, kBannerLine);
    std::vector<std::string> reports;
    const std::string prefix = "life: generation ";
    while (std::getline(lines, line)) {
        const std::string number = line.compare(0, prefix.size(), prefix) == 0 ? line.substr(prefix.size()) : "";
        const bool isReport = !number.empty() && number.find_first_not_of("0123456789") == std::string::npos;
        EXPECT_TRUE(isReport && std::stoul(number) % 100 == 0) << line;
        reports.push_back(line);
    }
    if (!run.screenshot) {
        ADD_FAILURE() << run.screenshotError;
    } else {
        EXPECT_EQ(run.screenshot->width, tresk::display.width());
        EXPECT_EQ(run.screenshot->height, tresk::display.height());
        EXPECT_EQ(malformedCells(*run.screenshot), 0);
    }
    return reports;
}

// The tap outlasts a whole loop, so the demo sees it, and ends within the reseed's pause,
// so it reseeds once.
TEST(LifeSketch, TapInTheCornerReseedsAndReportsGenerationZero) {
    zt::SketchRun run;
    const auto reports = runLife("# tap the reseed corner\n300 down 10 10\n500 up 10 10\n", 1200, run);
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "life: generation 0"), 1);
}

// Held until the end, the finger keeps painting the cells of the bottom-right corner
// (four of them lie inside the grid), each turning alive with odds of two in three per pass.
TEST(LifeSketch, HeldTouchInTheBottomRightCornerFillsItsCells) {
    const int w = tresk::display.width();
    const int h = tresk::display.height();
    zt::SketchRun run;
    runLife("400 down " + std::to_string(w - 1) + " " + std::to_string(h - 1) + "\n", 1200, run);
    ASSERT_TRUE(run.screenshot);
    for (const int x : {w - 8, w - 4}) {
        for (const int y : {h - 8, h - 4}) {
            EXPECT_EQ(run.screenshot->count(0xFFFF, x, y, x + 3, y + 3), 9) << "cell at (" << x << ", " << y << ")";
        }
    }
}

}  // namespace
