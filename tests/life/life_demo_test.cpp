// The Life demo in-process against a headless runtime: seeding, generations, painting,
// the reseed corner and the generation reports, each against the cell-by-cell model
// driven by the board's random sequence from seed 42.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "demo_check.h"
#include "life.h"
#include "life_reference.h"
#include "sketch_harness.h"
#include "temp_dir.h"
#include "tresk_board.h"
#include "zepa.h"

namespace {

constexpr char kBanner[] = "ZEPA life: touch to add cells, tap top-left to reseed\n";
constexpr int kMaxPaintPasses = 200;

int width() { return tresk::display.width(); }
int height() { return tresk::display.height(); }
int columns() { return width() / 4; }
int rows() { return height() / 4; }

// Holds the finger at (x, y) for holdMs while one demo loop runs; the loop returns only
// after the release. Every test point converts to raw units and back without change.
void touchDuringOneLoop(int16_t x, int16_t y, int holdMs) {
    static zt::TempDir folder;
    const std::string path = folder.file("hold.zepatouch");
    zt::writeFile(path, "0 down " + std::to_string(x) + " " + std::to_string(y) + "\n" +
                            std::to_string(holdMs) + " up\n");
    if (!zepa::playTouchScript(path.c_str())) {
        throw std::runtime_error("could not load " + path);
    }
    demo_life_loop();
}

// How many painting passes a touch makes follows the clock, so it is found afterwards:
// the model after the first number of passes (at least one) that drew the same numbers
// as the board, with the probe value drawn too.
std::optional<life_reference::LifeModel> afterPainting(const life_reference::LifeModel& model, int c, int r) {
    const long probe = random(zt::kProbeBound);
    life_reference::LifeModel painted = model;
    for (int passes = 1; passes <= kMaxPaintPasses; ++passes) {
        painted.paint(c, r);
        life_reference::LifeModel trial = painted;
        if (trial.random().below(zt::kProbeBound) == probe) {
            return trial;
        }
    }
    return std::nullopt;
}

class LifeDemo : public ::testing::Test {
protected:
    void SetUp() override {
        zt::release();
        demo_life_setup();
        model_.seed();
    }
    void TearDown() override { zt::release(); }

    ::testing::AssertionResult panelShowsModel() { return zt::panelEquals(model_.picture(width(), height())); }

    void runGenerations(int count) {
        for (int i = 0; i < count; ++i) {
            demo_life_loop();
            model_.step();
        }
    }

    life_reference::LifeModel model_{columns(), rows()};
};

TEST_F(LifeDemo, SetupPrintsBannerAndSeedsEveryCellRowByRow) {
    zt::CaptureStdout out;
    demo_life_setup();
    EXPECT_EQ(out.text(), kBanner);
    EXPECT_TRUE(panelShowsModel());
    zt::ReferenceRandom reference(42);
    reference.skip(columns() * rows());
    EXPECT_EQ(random(zt::kProbeBound), reference.below(zt::kProbeBound));
}

TEST_F(LifeDemo, GenerationsFollowTheRulesAndEveryHundredthIsReported) {
    zt::CaptureStdout out;
    for (int generation = 1; generation <= 100; ++generation) {
        demo_life_loop();
        model_.step();
        ASSERT_TRUE(panelShowsModel()) << "generation " << generation;
    }
    EXPECT_EQ(out.text(), "life: generation 100\n");
}

// Points next to the reseed corner paint; painting is clipped to the grid at the edges.
TEST_F(LifeDemo, TouchPaintsAroundTheFingerWithinTheGridAndReportsAgain) {
    struct Point {
        int x;
        int y;
    };
    const Point points[] = {{width() / 2, height() / 2}, {width() - 1, height() - 1}, {24, 0}, {0, 24}};
    for (const Point& point : points) {
        SCOPED_TRACE("touch at (" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")");
        runGenerations(2);
        zt::CaptureStdout out;
        touchDuringOneLoop(static_cast<int16_t>(point.x), static_cast<int16_t>(point.y), 50);
        const auto painted = afterPainting(model_, point.x / 4, point.y / 4);
        ASSERT_TRUE(painted) << "the random numbers drawn fit no number of painting passes";
        model_ = *painted;
        EXPECT_TRUE(panelShowsModel());
        EXPECT_EQ(out.text(), "");
    }
}

TEST_F(LifeDemo, TouchWhileAtAReportedGenerationReportsItAgain) {
    zt::CaptureStdout out;
    touchDuringOneLoop(static_cast<int16_t>(width() / 2), static_cast<int16_t>(height() / 2), 50);
    EXPECT_EQ(out.text(), "life: generation 0\n");
}

TEST_F(LifeDemo, TapInTheTopLeftCornerReseedsFromTheContinuingSequence) {
    runGenerations(3);
    zt::CaptureStdout out;
    touchDuringOneLoop(23, 23, 50);
    EXPECT_EQ(out.text(), "life: generation 0\n");
    model_.seed();
    EXPECT_TRUE(panelShowsModel());
    EXPECT_EQ(random(zt::kProbeBound), model_.random().below(zt::kProbeBound));
}

}  // namespace
