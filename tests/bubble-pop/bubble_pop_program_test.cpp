// The bubble-pop sketch as a program of its own, run headless with a touch script
// and checked through its exit screenshot. Frame counts depend on the machine's
// timing, so the picture is checked for what holds at any frame count.
#include <gtest/gtest.h>

#include <string>

#include "bmp_reader.h"
#include "bubble-pop.h"
#include "expected_game.h"
#include "process.h"
#include "screen_checks.h"
#include "sketch_harness.h"
#include "temp_dir.h"

namespace bubble_test {
namespace {

constexpr const char* kExitAfterMs = "2500";
constexpr uint16_t kBubbleColours[] = {0xF81F, 0x07FF, 0xFFE0, 0x07E0, 0xFD20};

bool isBubbleColour(uint16_t colour) {
    for (uint16_t c : kBubbleColours) {
        if (c == colour) return true;
    }
    return colour == kWhite;
}

// From the very start the finger rests on the first bubble's path: the press lands on an empty
// field, and the bubble, spawned after about 400 ms, rises into the held finger without popping.
TEST(BubblePopProgram, RunsHeadlessFromATouchScript) {
    zt::TempDir dir;
    const SpawnValues first = SpawnSequence(kBoard.width).next();
    const std::string script = dir.file("held.zepatouch");
    zt::writeFile(script, "# a finger held on the first bubble's path\n0 down " + std::to_string(first.column) + " " +
                              std::to_string(kBoard.height - 60) + "\n");
    const std::string screenshot = dir.file("exit.bmp");

    const zt::RunResult run = zt::runProgram(
        BUBBLE_POP_PROGRAM,
        {"--headless", "--input", script, "--exit-after", kExitAfterMs, "--screenshot", screenshot});

    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "ZEPA bubble-pop: tap the bubbles\n");
    std::string error;
    const auto image = zt::readBmp(screenshot, &error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, kBoard.width);
    ASSERT_EQ(image->height, kBoard.height);

    demo_bubble_pop_setup();
    for (int y = 0; y < kBarRows; ++y) {
        for (int x = 0; x < kBoard.width; ++x) {
            ASSERT_EQ(image->rgb565(x, y), zt::pixelAt(x, y)) << "score bar of a game without a pop at (" << x << ", "
                                                              << y << ")";
        }
    }
    EXPECT_EQ(image->count(kSeparator, 0, kBarRows, kBoard.width, kBarRows + 1), kBoard.width);

    const int fieldPixels = kBoard.width * (kBoard.height - kFirstFieldRow);
    const int background = image->count(kBackground, 0, kFirstFieldRow);
    EXPECT_GT(background, fieldPixels * 9 / 10);
    int bubblePixels = 0;
    for (int y = kFirstFieldRow; y < kBoard.height; ++y) {
        for (int x = 0; x < kBoard.width; ++x) bubblePixels += isBubbleColour(image->rgb565(x, y));
    }
    EXPECT_EQ(background + bubblePixels, fieldPixels) << "only bubbles on the dark blue field";
    EXPECT_GT(image->count(first.colour, 0, kFirstFieldRow), 0) << "the first bubble is up and was not popped";
}

}  // namespace
}  // namespace bubble_test
