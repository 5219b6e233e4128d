// Two tasks and loop() interleaved at their waits: the same order on every run,
// the order that wake ticks and creation order give.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "process.h"

namespace {

struct Turn {
    int tick;
    int creation;  // loop() is the first task, then the sensor, then the blink task
    std::string line;
};

constexpr int kLoopPeriod = 100;
constexpr int kSensorPeriod = 30;
constexpr int kBlinkPeriod = 50;
constexpr int kLoops = 6;

// What the sketch must print: every turn in the order of its tick, ties in
// creation order; loop() reports the readings sent since its previous turn.
std::string expectedOutput() {
    std::vector<Turn> turns;
    const int last = (kLoops - 1) * kLoopPeriod;
    for (int loop = 0; loop < kLoops; ++loop) {
        const int tick = loop * kLoopPeriod;
        int count = 0;
        for (int sent = 0; sent < tick; sent += kSensorPeriod) count += sent >= tick - kLoopPeriod;
        turns.push_back({tick, 0, "loop " + std::to_string(loop) + " got " + std::to_string(count)});
    }
    for (int tick = 0; tick < last; tick += kSensorPeriod) turns.push_back({tick, 1, "sensor " + std::to_string(tick)});
    for (int tick = 0; tick < last; tick += kBlinkPeriod) turns.push_back({tick, 2, "blink " + std::to_string(tick)});
    std::stable_sort(turns.begin(), turns.end(),
                     [](const Turn& a, const Turn& b) { return std::tie(a.tick, a.creation) < std::tie(b.tick, b.creation); });
    std::string out;
    for (const Turn& turn : turns) out += turn.line + "\n";
    return out + "end\n";
}

std::string runSketch(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {"--headless", "--exit-after", "1500"};
    args.insert(args.end(), extra.begin(), extra.end());
    const zt::RunResult result = zt::runProgram(ZEPA_TASK_TURNS, args);
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out;
}

TEST(TaskTurns, TasksAndLoopTakeTurnsInWakeThenCreationOrder) { EXPECT_EQ(runSketch(), expectedOutput()); }

TEST(TaskTurns, EveryRunGivesTheSameOrder) {
    const std::string first = runSketch();
    for (int run = 0; run < 3; ++run) EXPECT_EQ(runSketch(), first);
}

TEST(TaskTurns, TheVirtualClockGivesTheSameOrder) { EXPECT_EQ(runSketch({"--virtual-time"}), expectedOutput()); }

// A binary semaphore wakes the worker at the tick it is given, a timed take
// gives up at its deadline, notifications add up, and the mutex is left free.
TEST(SemaphoreHandoff, TheWorkerWakesWhenGivenAndTimesOutOtherwise) {
    const zt::RunResult result = zt::runProgram(ZEPA_BUTTON_WORKER, {"--headless", "--exit-after", "1500"});
    EXPECT_EQ(result.out,
              "loop gave 0\nworker handled 1\n"
              "loop gave 1\nworker handled 2\nworker notified 2\n"
              "loop gave 2\nworker handled 3\n"
              "worker timeout\n"
              "count 0, holder none, tasks 2\nend\n");
}

}  // namespace
