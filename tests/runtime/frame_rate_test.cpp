// Board-speed timing: under --timing board, plasma, which waits only 1 ms per
// frame, draws about as many frames a second as on the board; counted on the
// virtual clock from its own reports ("plasma: N frames", every 2 seconds).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "process.h"
#include "temp_dir.h"

namespace {

using Args = std::vector<std::string>;

constexpr double kReportSeconds = 2.0;

std::vector<long> frameReports(const std::string& out) {
    std::vector<long> counts;
    const std::string prefix = "plasma: ";
    for (size_t at = out.find(prefix); at != std::string::npos; at = out.find(prefix, at + 1)) {
        counts.push_back(std::strtol(out.c_str() + at + prefix.size(), nullptr, 10));
    }
    return counts;
}

double plasmaFramesPerSecond(const std::string& program, const Args& timing) {
    zt::TempDir folder;
    const std::string script = folder.file("plasma.zepatouch");
    zt::writeFile(script, "# demo: plasma\n");
    Args args = {"--headless", "--virtual-time", "--exit-after", "5000"};
    args.insert(args.end(), timing.begin(), timing.end());
    args.push_back(script);
    const zt::RunResult run = zt::runProgram(program, args);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<long> counts = frameReports(run.out);
    if (counts.size() < 2) {
        ADD_FAILURE() << "too few frame reports in:\n" << run.out;
        return 0;
    }
    return static_cast<double>(counts.back() - counts[counts.size() - 2]) / kReportSeconds;
}

struct RateCase {
    const char* name;
    std::string program;
    double lowest;
    double highest;
};

std::ostream& operator<<(std::ostream& out, const RateCase& c) { return out << c.name; }

class BoardFrameRateTest : public testing::TestWithParam<RateCase> {};

// A frame is every row's address window and pixels at 40 MHz, plus the 1 ms wait:
// 32.4 ms on the 320x240 panel, 63.2 ms on the 480x320 one.
TEST_P(BoardFrameRateTest, PlasmaRunsAtTheBoardsRate) {
    const double rate = plasmaFramesPerSecond(GetParam().program, {"--timing", "board"});
    EXPECT_GE(rate, GetParam().lowest);
    EXPECT_LE(rate, GetParam().highest);
}

TEST_P(BoardFrameRateTest, WithoutBoardTimingPlasmaRunsFarFaster) {
    EXPECT_GT(plasmaFramesPerSecond(GetParam().program, {}), 10 * GetParam().highest);
}

INSTANTIATE_TEST_SUITE_P(Boards, BoardFrameRateTest,
                         testing::Values(RateCase{"Board28", ZEPA_PROGRAM, 29.5, 32.0},
                                         RateCase{"Board35", ZEPA_35_PROGRAM, 15.0, 16.5}),
                         [](const testing::TestParamInfo<RateCase>& info) { return std::string(info.param.name); });

}  // namespace
