// The plasma sketch on the build's panel: in-process against the headless runtime, and as a
// program of its own driven by a touch script.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <stdexcept>
#include <string>

#include "bmp_reader.h"
#include "plasma.h"
#include "plasma_reference.h"
#include "process.h"
#include "sketch_harness.h"
#include "temp_dir.h"
#include "tresk_board.h"

namespace {

constexpr char kBanner[] = "ZEPA plasma: touch to move the ripple\n";

struct Board {
    int width;
    int height;
    int centreX;  // ripple centre after setup
    int centreY;
};
constexpr Board kBoards[] = {{320, 240, 160, 120}, {480, 320, 240, 160}};

const Board& board() {
    for (const Board& b : kBoards) {
        if (b.width == tresk::display.width()) {
            return b;
        }
    }
    throw std::logic_error("no expectations for a panel " + std::to_string(tresk::display.width()) +
                           " wide");
}

std::optional<uint8_t> panelPhase(int centreX, int centreY) {
    return plasma_reference::phaseShown(plasma_reference::tables(), board().width, board().height,
                                        centreX, centreY,
                                        [](int x, int y) { return zt::pixelAt(x, y); });
}

uint8_t advanced(uint8_t phase, int frames) { return static_cast<uint8_t>(phase + 3 * frames); }

// One frame with the finger down at (x, y), then the finger lifted; the phase of that frame
// when it is centred on (x, y).
std::optional<uint8_t> frameWithTouchAt(int16_t x, int16_t y) {
    zt::pressAt(x, y);
    demo_plasma_loop();
    zt::release();
    return panelPhase(x, y);
}

class PlasmaDemo : public testing::Test {
protected:
    void SetUp() override {
        zt::release();
        demo_plasma_setup();
    }
};

TEST_F(PlasmaDemo, SetupPrintsTheBannerAndLeavesTheWholePanelBlack) {
    zt::clearFramebuffer(0x1234);
    zt::CaptureStdout out;
    demo_plasma_setup();
    EXPECT_EQ(out.text(), kBanner);
    EXPECT_EQ(zt::countColour(0x0000), board().width * board().height);
}

TEST_F(PlasmaDemo, FramesCentreTheRippleOnThePanelAndAdvanceThePhaseByThree) {
    demo_plasma_loop();
    const std::optional<uint8_t> first = panelPhase(board().centreX, board().centreY);
    ASSERT_TRUE(first.has_value()) << "the panel shows no plasma frame centred on the panel";
    demo_plasma_loop();
    EXPECT_EQ(panelPhase(board().centreX, board().centreY), advanced(*first, 1));
}

TEST_F(PlasmaDemo, TouchMovesTheCentreAtOnceAndItStaysAfterTheLift) {
    const std::optional<uint8_t> touched = frameWithTouchAt(60, 50);
    ASSERT_TRUE(touched.has_value()) << "the ripple did not follow the touch in the same frame";

    demo_plasma_loop();
    EXPECT_EQ(panelPhase(60, 50), advanced(*touched, 1));
}

TEST_F(PlasmaDemo, RestartRecentresTheRippleAndContinuesTheAnimation) {
    const std::optional<uint8_t> before = frameWithTouchAt(60, 50);
    ASSERT_TRUE(before.has_value());

    demo_plasma_setup();
    demo_plasma_loop();
    EXPECT_EQ(panelPhase(board().centreX, board().centreY), advanced(*before, 1));
}

// After a touch in the top-left corner, the frame of phase 0 has A = B = C = D = 0 at (0, 0).
TEST_F(PlasmaDemo, TopLeftPixelAtPhaseZeroWithTheCentreInTheCornerIsMidPalette) {
    const std::optional<uint8_t> phase = frameWithTouchAt(0, 0);
    ASSERT_TRUE(phase.has_value());
    // 171 is the inverse of 3 modulo 256: this many more frames bring the phase to 0.
    const int framesToZero = (256 - *phase) * 171 % 256;
    for (int i = 0; i < framesToZero; ++i) {
        demo_plasma_loop();
    }
    EXPECT_EQ(panelPhase(0, 0), 0);
    EXPECT_EQ(zt::pixelAt(0, 0), 0x789D);
}

// Runs frames until one prints the frame-count report; returns it and the frames run.
std::pair<std::string, int> framesUntilReport(zt::CaptureStdout& out) {
    const size_t before = out.text().size();
    for (int frames = 1; frames <= 20000; ++frames) {
        demo_plasma_loop();
        const std::string text = out.text();
        if (text.size() > before) {
            return {text.substr(before), frames};
        }
    }
    return {"", 0};
}

unsigned long reportedCount(const std::string& report) {
    std::smatch match;
    if (!std::regex_match(report, match, std::regex("plasma: ([0-9]+) frames\n"))) {
        ADD_FAILURE() << "not a frame-count report: '" << report << "'";
        return 0;
    }
    return std::stoul(match[1]);
}

TEST_F(PlasmaDemo, ReportCountsTheCurrentFrameAndTheFramesOfEarlierRuns) {
    zt::CaptureStdout out;
    const auto [firstReport, firstRun] = framesUntilReport(out);
    ASSERT_GT(firstRun, 0) << "no report in 20000 frames";
    const unsigned long first = reportedCount(firstReport);
    // The frame just drawn is frame number `first`: its phase is that of first - 1 earlier frames.
    EXPECT_EQ(panelPhase(board().centreX, board().centreY), static_cast<uint8_t>(3 * (first - 1)));

    demo_plasma_setup();
    const auto [secondReport, secondRun] = framesUntilReport(out);
    ASSERT_GT(secondRun, 0) << "no report in 20000 frames";
    EXPECT_EQ(reportedCount(secondReport), first + secondRun);
    EXPECT_EQ(out.text(), firstReport + kBanner + secondReport);
}

// The sketch as a program: a touch in the first frames moves the ripple for good; after more
// than two seconds it has reported its frame count; the exit screenshot is a whole frame.
TEST(PlasmaProgram, ScriptedTouchMovesTheRippleInTheExitScreenshot) {
    zt::TempDir dir;
    zt::writeFile(dir.file("touch.txt"), "# the ripple to (60, 50)\n0 down 60 50\n150 up\n");
    const zt::RunResult run = zt::runProgram(
        ZEPA_PLASMA_SKETCH, {"--headless", "--input", dir.file("touch.txt"), "--exit-after", "2500",
                             "--screenshot", dir.file("out.bmp")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind(kBanner, 0), 0u) << run.out;
    EXPECT_TRUE(std::regex_search(run.out, std::regex("\nplasma: [1-9][0-9]* frames\n")))
        << run.out;

    std::string error;
    const std::optional<zt::BmpImage> shot = zt::readBmp(dir.file("out.bmp"), &error);
    ASSERT_TRUE(shot.has_value()) << error;
    ASSERT_EQ(shot->width, board().width);
    ASSERT_EQ(shot->height, board().height);
    EXPECT_TRUE(plasma_reference::phaseShown(plasma_reference::tables(), shot->width, shot->height,
                                             60, 50,
                                             [&](int x, int y) { return shot->rgb565(x, y); })
                    .has_value())
        << "the exit screenshot is not a plasma frame centred on (60, 50)";
}

}  // namespace
