// The virtual clock end to end, on the clock test sketch: a wait advances it by
// exactly its length, a clock read by 1 us, a pass of the pump that waits for
// nothing by 100 us, a full-screen fill under --timing board by its bus time;
// loops that only poll move on, and touch scripts and the exit time follow it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "process.h"
#include "temp_dir.h"

namespace {

using Args = std::vector<std::string>;

const Args kVirtual = {"--headless", "--virtual-time"};

zt::RunResult runClock(const Args& args) {
    Args all = kVirtual;
    all.insert(all.end(), args.begin(), args.end());
    all.insert(all.end(), {"--expect-text", "ready\n"});
    return zt::runProgram(ZEPA_CLOCK, all);
}

// The number after prefix on the line that starts with it; -1 when there is none.
long numberAfter(const std::string& out, const std::string& prefix) {
    const size_t at = out.find(prefix);
    return at == std::string::npos ? -1 : std::strtol(out.c_str() + at + prefix.size(), nullptr, 10);
}

struct MeasureCase {
    const char* name;
    Args args;
    std::string line;
};

std::ostream& operator<<(std::ostream& out, const MeasureCase& c) { return out << c.name; }

class MeasureTest : public testing::TestWithParam<MeasureCase> {};

// Every measurement ends with a clock read, which adds its own 1 us.
TEST_P(MeasureTest, TheClockMovesByExactlyWhatTheSketchDid) {
    const zt::RunResult run = runClock(GetParam().args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, GetParam().line + "ready\n");
}

INSTANTIATE_TEST_SUITE_P(
    Waits, MeasureTest,
    testing::Values(MeasureCase{"DelayOfASecond", {"delay:1000"}, "delay 1000: 1000001 us\n"},
                    MeasureCase{"DelayOfAnHour", {"delay:3600000"}, "delay 3600000: 3600000001 us\n"},
                    MeasureCase{"DelayZeroIsOnePass", {"delay:0"}, "delay 0: 101 us\n"},
                    MeasureCase{"DelayMicroseconds", {"delayus:250"}, "delayus 250: 251 us\n"},
                    MeasureCase{"TenYieldsAreTenPasses", {"yield:10"}, "yield 10: 1001 us\n"},
                    MeasureCase{"DrawingIsFreeOnHostTiming", {"fill:3"}, "fill 3: 1 us\n"},
                    MeasureCase{"DrawingIsFreeWithTimingHost", {"--timing", "host", "fill:3"}, "fill 3: 1 us\n"}),
    [](const testing::TestParamInfo<MeasureCase>& info) { return std::string(info.param.name); });

// 320 x 240 pixels of 16 bits and an 11-byte address window at 40 MHz: 30722.2 us.
TEST(BoardTimingTest, AFullScreenFillTakesItsBusTime) {
    const zt::RunResult run = runClock({"--timing", "board", "fill:10"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NEAR(numberAfter(run.out, "fill 10: "), 307223, 1) << run.out;
}

TEST(BusyLoopTest, ALoopThatOnlyReadsTheClockMovesForward) {
    const zt::RunResult run = runClock({"poll:3"});
    EXPECT_EQ(run.status, 0) << run.err;
    const long reads = numberAfter(run.out, "poll 3: ");
    EXPECT_GE(reads, 2000) << run.out;
    EXPECT_LE(reads, 3001) << run.out;
}

TEST(BusyLoopTest, ALoopThatOnlyPassesThePumpSeesTheScriptedTouchOnTime) {
    zt::TempDir folder;
    const std::string script = folder.file("touch.txt");
    zt::writeFile(script, "250 down 5 5\n");
    const zt::RunResult run = runClock({"--input", script, "touch"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "touch at 250\nready\n");
}

// An hour of virtual time ends long before the run's own time limit.
TEST(ExitTimeTest, FollowsTheVirtualClock) {
    const zt::RunResult run = zt::runProgram(ZEPA_CLOCK, {"--headless", "--virtual-time", "--exit-after", "3600000"});
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "ready\n");
}

// The sketch looks at the finger every 5 ms (and 0.1 ms for the pass after its
// loop): it sees each touch at its first look after the touch's time; the
// release of a 2 ms tap waits until the sketch has read the finger four times.
// Every run gives exactly these times.
TEST(ExitTimeTest, TouchTimesFollowTheVirtualClock) {
    zt::TempDir folder;
    const std::string script = folder.file("taps.txt");
    zt::writeFile(script, "1000 down 10 20\n1500 up\n3000 down 30 40\n3002 up\n");
    const zt::RunResult run = zt::runProgram(
        ZEPA_CLOCK, {"--headless", "--virtual-time", "--input", script, "--exit-after", "4000"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "ready\ndown at 1004\nup at 1504\ndown at 3004\nup at 3024\n");
}

}  // namespace
