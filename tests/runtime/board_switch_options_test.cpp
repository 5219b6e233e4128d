// A board switch hands the run's clock and verdict options on to the other build,
// but not the recording: the switched-to program records only when asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "process.h"
#include "temp_dir.h"

namespace {

TEST(BoardSwitchOptionsTest, TheOtherBuildJudgesTheRunAndDoesNotRecord) {
    zt::TempDir folder;
    const std::string script = folder.file("other.zepatouch");
    zt::writeFile(script, "# board: 3.5\n");
    const std::string recording = folder.file("session.zepatouch");
    zt::RunOptions headless;
    headless.env = {"ZEPA_HEADLESS=1"};
    const zt::RunResult run =
        zt::runProgram(ZEPA_PROGRAM, {"--virtual-time", "--timing", "board", "--record", recording, "--expect-text",
                                      "never", "--fail-text", "3.5in ST7796", script}, headless);
    EXPECT_EQ(run.status, 3) << run.out;
    // The run ends as soon as the failure text is out, in the middle of the line.
    const std::string last = "ZEPA: switching board (" + std::string(ZEPA_35_PROGRAM) + ")\nZEPA launcher (3.5in ST7796";
    EXPECT_EQ(run.out.substr(run.out.size() - std::min(run.out.size(), last.size())), last);
    EXPECT_EQ(run.err, "zepa: failure text seen: 3.5in ST7796\nzepa: expected text not seen: never\n");
    EXPECT_EQ(zt::readFile(recording), "# board: 2.8\n");
}

}  // namespace
