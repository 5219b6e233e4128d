// Pass or fail without glue: --expect-text, --fail-text, --expect-screenshot and
// the exit screenshot each end a run with their own status and message. The
// echo sketch prints "setup" and "ready" and draws four coloured quadrants.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "process.h"
#include "temp_dir.h"
#include "zepa_image.h"

namespace {

using Args = std::vector<std::string>;

// The order of these statuses matters as well as their values: when several checks fail, the run
// ends with the lowest, so a failure text outranks a missing expected text, and that outranks the
// screenshot failures.
constexpr int kFailTextSeen = 3;
constexpr int kTextNotSeen = 4;
constexpr int kScreenshotDiffers = 5;
constexpr int kScreenshotNotWritten = 6;
// Kept apart from kScreenshotDiffers, so a missing or broken reference file is not mistaken for a
// wrong picture.
constexpr int kExpectedUnreadable = 7;

// Puts the flags common to all runs ahead of the test's own, so a case lists only what it is
// about.
zt::RunResult runEcho(const Args& args) {
    Args all = {"--headless", "--virtual-time"};
    all.insert(all.end(), args.begin(), args.end());
    return zt::runProgram(ZEPA_ECHO, all);
}

// The message is compared with the whole of the error output, so one extra or missing line fails
// the case.
struct TextCase {
    // Also becomes part of the GoogleTest test name, so it must be unique in the list and hold
    // only letters, digits and underscores.
    const char* name;
    Args args;
    int status;
    std::string err;
};

std::ostream& operator<<(std::ostream& out, const TextCase& c) { return out << c.name; }

class SerialTextTest : public testing::TestWithParam<TextCase> {};

// Without --exit-after the echo sketch never ends: only the verdict ends these runs.
TEST_P(SerialTextTest, EndsTheRunWithItsStatusAndMessage) {
    const zt::RunResult run = runEcho(GetParam().args);
    // Tells a verdict that never came from one with the wrong status. The checks are not fatal, so
    // a failing case reports all three.
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_EQ(run.err, GetParam().err);
}

// "setup\nready" shows that the search runs across line ends. With "setup" as failure text the run
// stops before "ready" is printed, so both messages appear and the status is 3, the lower of 3 and
// 4. When only some expected texts are missing, only those are named.
INSTANTIATE_TEST_SUITE_P(
    Texts, SerialTextTest,
    testing::Values(
        TextCase{"ExpectedTextEndsTheRunWell", {"--expect-text", "ready"}, 0, "zepa: expected text seen\n"},
        TextCase{"ExpectedTextAcrossLines", {"--expect-text", "setup\nready"}, 0, "zepa: expected text seen\n"},
        TextCase{"EveryExpectedTextMustAppear",
                 {"--expect-text", "ready", "--expect-text", "never", "--exit-after", "100"},
                 kTextNotSeen,
                 "zepa: expected text not seen: never\n"},
        TextCase{"ExpectedTextsInAnyOrder", {"--expect-text", "ready", "--expect-text", "setup"}, 0,
                 "zepa: expected text seen\n"},
        TextCase{"TextNotSeenBeforeTheExitTime", {"--expect-text", "nope", "--exit-after", "50"}, kTextNotSeen,
                 "zepa: expected text not seen: nope\n"},
        TextCase{"FailTextEndsTheRunAtOnce", {"--fail-text", "setup", "--expect-text", "ready"}, kFailTextSeen,
                 "zepa: failure text seen: setup\nzepa: expected text not seen: ready\n"},
        TextCase{"AnyOfSeveralFailTexts", {"--fail-text", "nope", "--fail-text", "ready"}, kFailTextSeen,
                 "zepa: failure text seen: ready\n"},
        TextCase{"FailTextNeverSeen", {"--fail-text", "nope", "--exit-after", "50"}, 0, ""}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// The folder "missing" is never created, so the path cannot be opened; the run must report that
// instead of creating the folder or ending with 0.
TEST(ExitScreenshotStatusTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    zt::TempDir folder;
    const std::string path = folder.file("missing/exit.png");
    const zt::RunResult run = runEcho({"--exit-after", "10", "--screenshot", path});
    EXPECT_EQ(run.status, kScreenshotNotWritten);
    EXPECT_EQ(run.err, "zepa: could not write " + path + "\n");
}

// A panel as the echo sketch leaves it, on file in both formats from one run.
class ExpectedScreenshotTest : public testing::Test {
protected:
    // Runs before each test, so every test has its own reference files. A fatal failure here makes
    // GoogleTest skip the test body, which would otherwise compare against files that do not
    // exist.
    void SetUp() override {
        const std::string bmp = folder.file("good.bmp");
        const std::string png = folder.file("good.png");
        // The option may be repeated; the files are saved, and reported, in the order given.
        const zt::RunResult run = runEcho({"--exit-after", "10", "--screenshot", bmp, "--screenshot", png});
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_EQ(run.err, "zepa: saved " + bmp + "\nzepa: saved " + png + "\n");
    }
    // Starts the sketch afresh with the same exit time as in SetUp, so the panel should match the
    // reference files unless a test changes them.
    zt::RunResult expect(const std::string& path) { return runEcho({"--exit-after", "10", "--expect-screenshot", path}); }

    zt::TempDir folder;
};

// The empty error output matters: a matching screenshot passes silently, unlike an expected text
// that is seen.
TEST_F(ExpectedScreenshotTest, TheSamePictureInEitherFormatPasses) {
    for (const std::string name : {"good.bmp", "good.png"}) {
        const zt::RunResult run = expect(folder.file(name));
        EXPECT_EQ(run.status, 0) << name;
        EXPECT_EQ(run.err, "") << name;
    }
}

TEST_F(ExpectedScreenshotTest, ADifferenceIsCountedBoxedAndPictured) {
    // Starting from the saved picture guarantees that the pixels altered below are the only
    // differences.
    zepa::RgbImage image;
    ASSERT_TRUE(zepa::readImage(folder.file("good.png"), image));
    for (int y = 10; y <= 12; ++y) {
        // The + 1 selects the green byte of the RGB triple, and flipping its top bit moves it by
        // 128 whatever it was: 0 becomes 128, 255 becomes 127. Four columns by three rows give the
        // 12 pixels expected in the message.
        for (int x = 200; x <= 203; ++x) image.rgb[(static_cast<size_t>(y) * image.width + x) * 3 + 1] ^= 0x80;
    }
    const std::string changed = folder.file("changed.png");
    ASSERT_TRUE(zepa::writeImage(changed, image));

    const zt::RunResult run = expect(changed);
    EXPECT_EQ(run.status, kScreenshotDiffers);
    // The difference picture lands beside the expected file, with "-diff" put before the
    // extension.
    const std::string diff = folder.file("changed-diff.png");
    // Both corners of the box are inclusive: x 200 to 203 and y 10 to 12.
    EXPECT_EQ(run.err, "zepa: screenshot differs from " + changed + ": 12 pixels in (200,10)-(203,12); difference in " +
                           diff + "\n");
    zepa::RgbImage picture;
    ASSERT_TRUE(zepa::readImage(diff, picture));
    // Points at the three bytes of a pixel inside picture.rgb, so it holds only while that vector
    // is not resized.
    const auto at = [&](int x, int y) { return &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3]; };
    // (201, 11) lies inside the changed box, and a differing pixel is painted pure red.
    EXPECT_EQ(std::vector<uint8_t>(at(201, 11), at(201, 11) + 3), (std::vector<uint8_t>{255, 0, 0}));
    // The rest is the panel at half brightness: the red quadrant's 255 becomes 127.
    EXPECT_EQ(std::vector<uint8_t>(at(0, 0), at(0, 0) + 3), (std::vector<uint8_t>{127, 0, 0}));
}

TEST_F(ExpectedScreenshotTest, APictureOfAnotherSizeDiffers) {
    const std::string small = folder.file("small.bmp");
    // 2 x 3 pixels of three bytes each make the 18 bytes.
    ASSERT_TRUE(zepa::writeImage(small, zepa::RgbImage{2, 3, std::vector<uint8_t>(18, 0)}));
    const zt::RunResult run = expect(small);
    EXPECT_EQ(run.status, kScreenshotDiffers);
    // With unequal sizes there is no pixel count, box or difference picture, only the two sizes.
    EXPECT_EQ(run.err, "zepa: screenshot differs from " + small + ": the panel is 320x240, the file 2x3\n");
}

TEST_F(ExpectedScreenshotTest, AFileThatIsNoPictureCannotBeRead) {
    for (const std::string name : {"missing.png", "text.bmp", "text.png"}) {
        // missing.png is deliberately left out; the other two exist with a picture's extension but
        // not its contents.
        if (name != "missing.png") zt::writeFile(folder.file(name), "not a picture");
        const zt::RunResult run = expect(folder.file(name));
        EXPECT_EQ(run.status, kExpectedUnreadable) << name;
        EXPECT_EQ(run.err, "zepa: cannot read expected screenshot " + folder.file(name) + "\n");
    }
}

// When several checks fail, the lowest status wins; every message is given.
TEST_F(ExpectedScreenshotTest, SeveralFailuresGiveTheLowestStatus) {
    const std::string small = folder.file("small.bmp");
    ASSERT_TRUE(zepa::writeImage(small, zepa::RgbImage{1, 1, std::vector<uint8_t>(3, 0)}));
    // Three checks fail at once, with statuses 4, 5 and 6, and the run must end with 4.
    const zt::RunResult run = runEcho({"--exit-after", "10", "--expect-screenshot", small, "--expect-text", "nope",
                                       "--screenshot", folder.file("missing/x.bmp")});
    EXPECT_EQ(run.status, kTextNotSeen);
    // Searched for one by one, because this test does not fix the order of the messages.
    EXPECT_NE(run.err.find("could not write"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("expected text not seen: nope"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("screenshot differs"), std::string::npos) << run.err;
}

}  // namespace
