// The same program, options and touches on the virtual clock give the same
// serial output and the same screenshot, byte for byte: run twice, and once
// beside busy processes that compete for every core.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "process.h"
#include "temp_dir.h"

namespace {

using Args = std::vector<std::string>;

// script is the text of the touch file, not a path; runScenario() writes it to disk. options are
// added to the ones that every run gets.
struct Scenario {
    const char* name;
    std::string program;
    std::string script;
    Args options;
};

std::ostream& operator<<(std::ostream& out, const Scenario& s) { return out << s.name; }

struct Outcome {
    int status = -1;
    std::string out;
    std::string screenshot;
};

// Each run rewrites the same script path and differs only in its screenshot name, so a later run
// cannot overwrite or reuse an earlier picture. The script is passed as a file argument, not
// through --input.
Outcome runScenario(const Scenario& scenario, const zt::TempDir& folder, const std::string& shot) {
    const std::string script = folder.file("scenario.zepatouch");
    zt::writeFile(script, scenario.script);
    Args args = {"--headless", "--virtual-time", "--screenshot", folder.file(shot)};
    args.insert(args.end(), scenario.options.begin(), scenario.options.end());
    args.push_back(script);
    const zt::RunResult run = zt::runProgram(scenario.program, args);
    return {run.status, run.out, zt::readFile(folder.file(shot))};
}

// Spinning shells, one per core and one more, for as long as the object lives.
class BusyMachine {
public:
    BusyMachine() {
        // hardware_concurrency() may return 0 when the count is unknown. The floor of 1, together
        // with the <= in the loop, still gives two spinners then; with 8 cores there are 9.
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i <= cores; ++i) {
            spinners_.push_back(std::make_unique<zt::ChildProcess>("/bin/sh", Args{"-c", "while :; do :; done"}));
        }
    }

private:
    std::vector<std::unique_ptr<zt::ChildProcess>> spinners_;
};

class DeterminismTest : public testing::TestWithParam<Scenario> {};

TEST_P(DeterminismTest, GivesTheSameBytesOnEveryRunAndUnderLoad) {
    zt::TempDir folder;
    const Outcome first = runScenario(GetParam(), folder, "first.bmp");
    // The first run must be good in itself. Otherwise runs that all fail in the same way, or all
    // leave an empty picture, would compare as equal.
    ASSERT_EQ(first.status, 0) << first.out;
    ASSERT_FALSE(first.screenshot.empty());
    const Outcome second = runScenario(GetParam(), folder, "second.bmp");
    Outcome loaded;
    {
        // The inner scope limits the load to this one run; the object is gone before the
        // comparisons start.
        BusyMachine busy;
        loaded = runScenario(GetParam(), folder, "loaded.bmp");
    }
    // second is const and loaded is not, so their addresses differ in type; the cast gives the
    // list a single element type.
    for (const Outcome* other : {&second, static_cast<const Outcome*>(&loaded)}) {
        EXPECT_EQ(other->status, 0);
        EXPECT_EQ(other->out, first.out);
        // Compared with == inside EXPECT_TRUE so that a mismatch prints a short message instead of
        // two binary files.
        EXPECT_TRUE(other->screenshot == first.screenshot) << "the screenshots differ";
    }
}

// Each --exit-after lies well past the scenario's last touch, for example 6000 against 2530, so
// all touches are replayed and the picture also covers what follows them.
INSTANTIATE_TEST_SUITE_P(
    Demos, DeterminismTest,
    testing::Values(
        Scenario{"BubblePopWithTaps", ZEPA_PROGRAM,
                 "# demo: bubble-pop\n300 down 160 120\n340 up\n900 down 80 60\n960 up\n2500 down 240 180\n2530 up\n",
                 {"--exit-after", "6000"}},
        Scenario{"LifePaintedByADrag", ZEPA_PROGRAM,
                 "# demo: life\n200 down 100 100\n250 move 140 110\n300 move 180 130\n350 up\n",
                 {"--exit-after", "3000"}},
        Scenario{"PlasmaOnTheLargeBoardAtBoardSpeed", ZEPA_35_PROGRAM,
                 "# demo: plasma\n# board: 3.5\n500 down 400 100\n520 up\n",
                 {"--timing", "board", "--exit-after", "3000"}},
        Scenario{"StarfieldWithATouch", ZEPA_PROGRAM, "# demo: starfield\n1000 down 300 20\n1400 up\n",
                 {"--exit-after", "4000"}}),
    [](const testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

}  // namespace
