// The starfield demo as a program of its own, run headless with a touch script; the
// exit screenshot is checked for what holds whatever the number of frames.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>
#include <string>

#include "demo_check.h"
#include "starfield.h"
#include "tresk_board.h"

namespace {

constexpr char kBanner[] = "ZEPA starfield: hold to warp and steer\n";
constexpr uint16_t kLabelColour = 0x07FF;
constexpr int kLabelWidth = 120;
constexpr int kLabelHeight = 10;
constexpr int kFirstStarRow = 12;
constexpr int kStarCount = 220;

constexpr int kStreakPixels = 5;  // more than one star's 2 x 2 square

// Star pixels of a screenshot and the streaks among them.
struct StarPixels {
    int total = 0;
    int streaks = 0;    // 8-connected groups of at least kStreakPixels star pixels
    int strangers = 0;  // pixels neither black, star-coloured, nor the label's
};

bool isStarColour(uint16_t colour) {
    static const std::set<uint16_t> colours = [] {
        std::set<uint16_t> all;
        for (int32_t z = 2; z <= 1024; ++z) {
            all.insert(starfield::starColour(z));
        }
        return all;
    }();
    return colours.count(colour) != 0;
}

// Size of the 8-connected group of lit pixels at (x, y), marking them in seen.
int groupSize(const zt::BmpImage& image, int x, int y, std::vector<bool>& seen) {
    std::vector<std::pair<int, int>> pending{{x, y}};
    seen[y * image.width + x] = true;
    int size = 0;
    while (!pending.empty()) {
        const auto [px, py] = pending.back();
        pending.pop_back();
        ++size;
        for (int qy = py - 1; qy <= py + 1; ++qy) {
            for (int qx = px - 1; qx <= px + 1; ++qx) {
                if (qx < 0 || qy < kFirstStarRow || qx >= image.width || qy >= image.height ||
                    seen[qy * image.width + qx] || image.rgb565(qx, qy) == 0) {
                    continue;
                }
                seen[qy * image.width + qx] = true;
                pending.emplace_back(qx, qy);
            }
        }
    }
    return size;
}

StarPixels starPixels(const zt::BmpImage& image) {
    StarPixels stars;
    std::vector<bool> seen(static_cast<size_t>(image.width) * image.height, false);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint16_t colour = image.rgb565(x, y);
            const bool inLabel = x < kLabelWidth && y < kLabelHeight;
            if (colour == 0 || (inLabel && colour == kLabelColour)) {
                continue;
            }
            if (y < kFirstStarRow || !isStarColour(colour)) {
                ++stars.strangers;
                continue;
            }
            ++stars.total;
            if (!seen[y * image.width + x]) {
                stars.streaks += groupSize(image, x, y, seen) >= kStreakPixels;
            }
        }
    }
    return stars;
}

// Runs the program and checks what every exit picture shows: the label for the speed,
// only black and star colours below it, the banner and nothing else on the console.
StarPixels fly(const std::string& script, int exitAfterMs, const char* label) {
    const zt::SketchRun run = zt::runSketch(STARFIELD_SKETCH, script, exitAfterMs);
    EXPECT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_EQ(run.result.out, kBanner);
    if (!run.screenshot) {
        ADD_FAILURE() << run.screenshotError;
        return {};
    }
    const zt::BmpImage& image = *run.screenshot;
    EXPECT_EQ(image.width, tresk::display.width());
    EXPECT_EQ(image.height, tresk::display.height());
    EXPECT_EQ(image.count(kLabelColour, 0, 0, kLabelWidth, kLabelHeight), zt::glyphPixelCount(label));
    const StarPixels stars = starPixels(image);
    EXPECT_EQ(stars.strangers, 0);
    EXPECT_GT(stars.total, kStarCount / 4);
    return stars;
}

// At cruise no star leaves a streak: only where squares happen to touch do star pixels
// form larger groups.
TEST(StarfieldSketch, CruiseShowsOnlyLoneStars) {
    const StarPixels stars = fly("# no touch: cruise from start to end\n", 700, "CRUISE");
    EXPECT_LT(stars.streaks, 10);
}

// Held in warp, every star that was already on the panel draws a streak.
TEST(StarfieldSketch, HeldTouchWarpsWithStreaks) {
    const StarPixels stars = fly("# hold the top right\n100 down 300 40\n", 1500, "WARP");
    EXPECT_GT(stars.streaks, 50);
}

}  // namespace
