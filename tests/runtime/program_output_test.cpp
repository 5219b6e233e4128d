// What built programs leave behind: the exit screenshot and its messages, the
// state of a fresh runtime, and the fall-back when no display can be reached.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "echo_pattern.h"
#include "process.h"
#include "temp_dir.h"
#include "windowed_run.h"

namespace {

using Args = std::vector<std::string>;

// The search resumes one character after each match, so overlapping matches are counted too.
int countOccurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A display number with no X server behind it.
std::string unusedDisplay() {
    // Tries 999 down to 901 and takes the first number with neither a socket nor a lock file: if
    // only 999 is in use, the result is ":998". If all are taken, it falls back to ":999".
    for (int n = 999; n > 900; --n) {
        const std::string number = std::to_string(n);
        if (!zt::fileExists("/tmp/.X11-unix/X" + number) && !zt::fileExists("/tmp/.X" + number + "-lock")) {
            return ":" + number;
        }
    }
    return ":999";
}

TEST(ExitScreenshotTest, HeadlessRunWritesThePanel) {
    zt::TempDir folder;
    const std::string path = folder.file("exit.bmp");
    const zt::RunResult run = zt::runProgram(ZEPA_ECHO, {"--headless", "--exit-after", "200", "--screenshot", path});
    EXPECT_EQ(run.status, 0);
    // The whole error output is compared, so any additional warning fails the test.
    EXPECT_EQ(run.err, "zepa: saved " + path + "\n");
    const std::string file = zt::readFile(path);
    // 54 header bytes plus 320 * 240 pixels of 3 bytes: 54 + 230400 = 230454.
    ASSERT_EQ(file.size(), 230454u);
    // Bottom-up: the first pixel in the file is the bottom-left one (blue), the
    // last one the top-right (green).
    EXPECT_EQ(file.substr(54, 3), std::string("\xFF\x00\x00", 3));
    // BMP stores blue, green, red. The explicit length is needed because the text starts with a
    // zero byte and would otherwise be read as empty.
    EXPECT_EQ(file.substr(file.size() - 3), std::string("\x00\xFF\x00", 3));
    zt::expectEchoPattern(path);
}

TEST(ExitScreenshotTest, IsWrittenOnceHoweverOftenTheRuntimeShutsDown) {
    zt::TempDir folder;
    const std::string path = folder.file("exit.bmp");
    // The probe runs its arguments in order, so the panel exists before the first shutdown, and
    // exit ends the process after the second.
    const zt::RunResult run =
        zt::runProgram(ZEPA_PROBE, {"--headless", "--screenshot", path, "attach:t:2x2", "shutdown", "shutdown", "exit:0"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(countOccurrences(run.err, "zepa: saved " + path + "\n"), 1) << run.err;
    // A row of 2 pixels is 6 bytes padded to 8, so the file has 54 + 2 * 8 = 70 bytes.
    EXPECT_EQ(zt::readFile(path).size(), 70u);
}

TEST(ExitScreenshotTest, WithoutAPanelNothingIsWritten) {
    zt::TempDir folder;
    const std::string path = folder.file("exit.bmp");
    // No attach command is given, so there are no pixels to save. That is reported but does not
    // turn the exit status into a failure.
    const zt::RunResult run = zt::runProgram(ZEPA_PROBE, {"--headless", "--screenshot", path, "exit:0"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "zepa: could not write " + path + "\n");
    EXPECT_FALSE(zt::fileExists(path));
}

// The temporary folder does not exist yet when the parameters are built, so a path inside it is
// stored as a suffix and joined in the test body.
struct UnwritableCase {
    std::string path;
    bool inTempFolder;
};

std::ostream& operator<<(std::ostream& out, const UnwritableCase& c) { return out << c.path; }

class UnwritableExitScreenshotTest : public testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableExitScreenshotTest, IsReportedAndLeavesTheExitStatusAlone) {
    zt::TempDir folder;
    // This plain file makes "/file/exit.bmp" fail, because a file cannot serve as a folder.
    zt::writeFile(folder.file("file"), "not a folder");
    const std::string path = GetParam().inTempFolder ? folder.path() + GetParam().path : GetParam().path;
    // Status 5 differs from both success and the usual failure value 1, so a status replaced by
    // the failed save would be noticed. Opening /dev/full works and only writing fails, so
    // checking the open alone is not enough to report it.
    const zt::RunResult run =
        zt::runProgram(ZEPA_PROBE, {"--headless", "--screenshot", path, "attach:t:320x240", "exit:5"});
    EXPECT_EQ(run.status, 5);
    EXPECT_EQ(run.err, "zepa: could not write " + path + "\n");
}

// A missing folder, a file where a folder should be, a folder, and a full disk.
INSTANTIATE_TEST_SUITE_P(Paths, UnwritableExitScreenshotTest,
                         testing::Values(UnwritableCase{"/missing/exit.bmp", true},
                                         UnwritableCase{"/file/exit.bmp", true}, UnwritableCase{"", true},
                                         UnwritableCase{"/dev/full", false}));

TEST(ExitScreenshotPermissionTest, AFolderWithoutWritePermissionIsReported) {
    zt::TempDir folder;
    const std::string locked = folder.file("locked");
    std::filesystem::create_directory(locked);
    using std::filesystem::perms;
    // Replaces the permissions with read and search for the owner and others. Others matter
    // because the program may run as a user who does not own the folder.
    std::filesystem::permissions(locked, perms::owner_read | perms::owner_exec | perms::others_read | perms::others_exec);
    // That other user must also be able to pass through the parent folder; without this the save
    // would fail for the wrong reason.
    std::filesystem::permissions(folder.path(), perms::others_exec, std::filesystem::perm_options::add);
    const std::string path = locked + "/exit.bmp";
    Args command{ZEPA_PROBE, "--headless", "--screenshot", path, "attach:t:4x4", "exit:0"};
    // root may write anywhere: as root the program runs as nobody instead.
    if (geteuid() == 0) command.insert(command.begin(), {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    const zt::RunResult run = zt::runProgram(command.front(), Args(command.begin() + 1, command.end()));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "zepa: could not write " + path + "\n");
    EXPECT_FALSE(zt::fileExists(path));
}

TEST(FreshRuntimeTest, HasNoPanelAndTheUnseededRandomSequence) {
    const zt::RunResult run = zt::runProgram(ZEPA_PROBE, {"--headless", "panel", "random", "exit:0"});
    EXPECT_EQ(run.status, 0);
    // The sequence is fixed as long as nothing seeds it, so the three numbers can be compared
    // exactly. The exit command ends the process inside setup, before "ready" is printed.
    EXPECT_EQ(run.out, "panel 0x0 framebuffer null\nrandom 73 62 94\n");
}

TEST(FreshRuntimeTest, TheWindowHookIsNotCalledWhenHeadless) {
    const zt::RunResult run =
        zt::runProgram(ZEPA_PROBE, {"--headless", "hook", "attach:A:320x240", "attach:A:240x320", "panel", "exit:0"});
    EXPECT_EQ(run.status, 0);
    // The hook command itself is not listed, because it was taken from the queue before the hook
    // existed. Each later command is reported before it runs, so "file opened panel" comes before
    // the panel line.
    EXPECT_EQ(run.out,
              "file opened attach:A:320x240\nfile opened attach:A:240x320\nfile opened panel\n"
              "panel 240x320 framebuffer set\nfile opened exit:0\n");
}

TEST(UnreachableDisplayTest, ContinuesHeadlessAndStillWritesTheExitScreenshot) {
    zt::TempDir folder;
    const std::string path = folder.file("exit.bmp");
    // There is no --headless here: the program tries to open a window and has to fall back by
    // itself.
    const zt::RunResult run = zt::runProgram(ZEPA_ECHO, {"--exit-after", "200", "--screenshot", path},
                                             zt::windowedRunOptions(unusedDisplay()));
    EXPECT_EQ(run.status, 0);
    const bool initFailed = run.err.find("zepa: SDL video init failed (") != std::string::npos;
    const bool windowFailed = run.err.find("zepa: could not open a window (") != std::string::npos;
    // The failure may come at video start or at window creation, depending on SDL, so either
    // message is accepted and the reason in brackets is not compared.
    EXPECT_TRUE(initFailed || windowFailed) << run.err;
    EXPECT_NE(run.err.find("); continuing headless\n"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("zepa: saved " + path + "\n"), std::string::npos) << run.err;
    zt::expectEchoPattern(path);
}

}  // namespace
