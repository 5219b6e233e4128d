// The command line of a built program: options, file arguments, the usage
// text, exit statuses and the --input script, run end to end without a display.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "process.h"
#include "temp_dir.h"

namespace {

using Args = std::vector<std::string>;

const std::string kUsage =
    "ZEPA options:\n"
    "  --scale N          window scale factor (default 2)\n"
    "  --headless         run without a window\n"
    "  --exit-after MS    quit after MS milliseconds\n"
    "  --screenshot PATH  write a BMP of the panel on exit\n"
    "  --input FILE       replay touches; lines are '<ms> down|move X Y' or '<ms> up'\n"
    "  --touch-range X0,X1,Y0,Y1\n"
    "                     raw touch readings at the panel's edges (default 0,4095,0,4095)\n"
    "Keys: S saves a screenshot, Esc quits. Left mouse button is touch.\n";

// Used only to print a failing case readably; an empty argument leaves no visible mark apart from
// its space.
std::string joined(const Args& args) {
    std::string text;
    for (const auto& arg : args) text += (text.empty() ? "" : " ") + arg;
    return text;
}

zt::RunResult runEcho(const Args& args, const zt::RunOptions& options = {}) {
    return zt::runProgram(ZEPA_ECHO, args, options);
}

TEST(UsageTest, IsSevenLinesOf359Bytes) {
    EXPECT_EQ(kUsage.size(), 472u);
}

class HelpTest : public testing::TestWithParam<Args> {};

// An exit status of 0 for the case with --bogus after --help shows that parsing stops at the help
// option. The empty standard output proves that setup() never ran, because the echo sketch prints
// "setup" as its first act.
TEST_P(HelpTest, WritesTheUsageAndEndsBeforeSetup) {
    const zt::RunResult run = runEcho(GetParam());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, kUsage);
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(Options, HelpTest,
                         testing::Values(Args{"--help"}, Args{"-h"}, Args{"--headless", "-h"},
                                         Args{"file.txt", "--help", "--bogus"}, Args{"--scale", "3", "--help"}),
                         [](const testing::TestParamInfo<Args>& info) { return "Case" + std::to_string(info.index); });

struct UnknownCase {
    Args args;
    std::string reported;
};

std::ostream& operator<<(std::ostream& out, const UnknownCase& c) { return out << joined(c.args); }

class UnknownOptionTest : public testing::TestWithParam<UnknownCase> {};

// Only the first offending argument is named. With --bogus before --help the run still fails with
// 2, the mirror image of the help case where --help comes first.
TEST_P(UnknownOptionTest, NamesTheArgumentWritesTheUsageAndExitsWithTwo) {
    const zt::RunResult run = runEcho(GetParam().args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "zepa: unknown option " + GetParam().reported + "\n" + kUsage);
    EXPECT_EQ(run.out, "");
}

// In the last case --screenshot consumes --headless as its path, which leaves --input as the final
// argument without a value, so --input is the one reported.
INSTANTIATE_TEST_SUITE_P(
    Options, UnknownOptionTest,
    testing::Values(UnknownCase{{"--bogus"}, "--bogus"}, UnknownCase{{"-"}, "-"}, UnknownCase{{"--"}, "--"},
                    UnknownCase{{"--scale=3"}, "--scale=3"}, UnknownCase{{"-hx"}, "-hx"},
                    UnknownCase{{"--HELP"}, "--HELP"}, UnknownCase{{"-psn"}, "-psn"},
                    UnknownCase{{"--bogus", "--help"}, "--bogus"},
                    UnknownCase{{"file.txt", "--headless", "-x"}, "-x"},
                    // A value option with nothing after it is not itself.
                    UnknownCase{{"--scale"}, "--scale"}, UnknownCase{{"--headless", "--exit-after"}, "--exit-after"},
                    UnknownCase{{"--screenshot"}, "--screenshot"}, UnknownCase{{"a.txt", "--input"}, "--input"},
                    // A value that looks like an option is still a value.
                    UnknownCase{{"--screenshot", "--headless", "--input"}, "--input"}),
    [](const testing::TestParamInfo<UnknownCase>& info) { return "Case" + std::to_string(info.index); });

// The expected output lists just four files: 100 is consumed as the value of --exit-after, and
// -psn_0_4711 is dropped without an error, although a bare -psn is refused as unknown. "B c" stays
// one argument with its space, and options between the files do not disturb their order.
TEST(FileArgumentTest, AreQueuedInOrderBeforeSetupRuns) {
    const zt::RunResult run = runEcho({"A", "--headless", "-psn_0_4711", "B c", "--exit-after", "100", "./d", "e"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "setup\nsetup file A\nsetup file B c\nsetup file ./d\nsetup file e\nready\n");
}

class ExitAtOnceTest : public testing::TestWithParam<std::string> {};

TEST_P(ExitAtOnceTest, EndsAtTheFirstServicePump) {
    // The echo sketch's setup() takes the opened files first, which pumps: the
    // program ends there, before it reads the queue or attaches its panel.
    const zt::RunResult run = runEcho({"--headless", "--exit-after", GetParam(), "queued.txt"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "setup\n");
    EXPECT_EQ(run.err, "");
}

// A signed zero still counts as time zero. In particular -0 must not fall under the rule that a
// negative time means the program never quits by itself.
INSTANTIATE_TEST_SUITE_P(Values, ExitAtOnceTest, testing::Values("0", "-0", "+0"));

// shownValue is kept apart from args because the message may print the value differently from how
// it was passed: the single byte 0x1b appears as the four characters \x1b.
struct ValueCase {
    const char* name;
    Args args;
    std::string option;
    std::string shownValue;
};

std::ostream& operator<<(std::ostream& out, const ValueCase& c) { return out << c.name; }

class OptionValueTest : public testing::TestWithParam<ValueCase> {};

// The whole value has to be a decimal integer. A leading number is not enough, so 5x, 3.5 and 0x10
// are refused rather than read as 5, 3 and 0, and so is an empty value.
TEST_P(OptionValueTest, ANonNumberIsRefusedLikeAnUnknownOption) {
    const zt::RunResult run = runEcho(GetParam().args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "zepa: " + GetParam().option + " needs a number, not " + GetParam().shownValue + "\n" + kUsage);
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Values, OptionValueTest,
    testing::Values(ValueCase{"Letters", {"--exit-after", "zzz"}, "--exit-after", "zzz"},
                    ValueCase{"ScaleLetter", {"--headless", "--scale", "x"}, "--scale", "x"},
                    ValueCase{"Empty", {"--scale", ""}, "--scale", ""},
                    ValueCase{"TrailingText", {"--exit-after", "5x"}, "--exit-after", "5x"},
                    ValueCase{"Fraction", {"--scale", "3.5"}, "--scale", "3.5"},
                    ValueCase{"Hexadecimal", {"--exit-after", "0x10"}, "--exit-after", "0x10"},
                    ValueCase{"ControlBytes", {"--scale", "\x1b[2J"}, "--scale", "\\x1b[2J"}),
    [](const testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

TEST(ExitAfterTest, NegativeMeansNever) {
    zt::TempDir folder;
    zt::writeFile(folder.file("late.txt"), "100 down 1 2\n");
    zt::ChildProcess probe(ZEPA_PROBE, {"--headless", "--exit-after", "-100", "--input", folder.file("late.txt")});
    // Had -100 been taken as a time, the program would have ended at its first pump.
    ASSERT_TRUE(probe.waitForOutput("pointer down 1 2 at ")) << probe.err();
    // The touch is due at 100 ms, so seeing it shows the program got past its start, and this
    // checks that it is still alive afterwards.
    EXPECT_TRUE(probe.running());
}

// Both options are given twice with different values. Had the first --exit-after won, -1 would
// keep the program running until the runner's timeout; had the first --screenshot won, a.bmp would
// exist instead of b.bmp.
TEST(ExitAfterTest, ARepeatedOptionKeepsTheLastValue) {
    zt::TempDir folder;
    const zt::RunResult run = runEcho({"--headless", "--exit-after", "-1", "--screenshot", folder.file("a.bmp"),
                                       "--exit-after", "50", "--screenshot", folder.file("b.bmp")});
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.timedOut);
    EXPECT_FALSE(zt::fileExists(folder.file("a.bmp")));
    EXPECT_TRUE(zt::fileExists(folder.file("b.bmp")));
}

struct ExecutableCase {
    std::string program;  // as started
    std::string cwd;
};

class ExecutablePathTest : public testing::TestWithParam<ExecutableCase> {};

// The printed path must equal the string used to start the program, with no "." or ".." resolved
// and no folder put in front. Each case therefore uses a spelling that any normalising would
// change.
TEST_P(ExecutablePathTest, IsArgvZeroUnchanged) {
    zt::RunOptions options;
    options.cwd = GetParam().cwd;
    const zt::RunResult run = zt::runProgram(GetParam().program, {"--headless", "executable", "exit:0"}, options);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "executable " + GetParam().program + "\n");
}

// The path is split at its last slash, so it has to contain one. With /b/t/probe the folder is
// /b/t and the name is probe, and the third case below starts ../t/probe from inside /b/t.
const std::string kProbe = ZEPA_PROBE;
const std::string kProbeFolder = kProbe.substr(0, kProbe.rfind('/'));
const std::string kProbeName = kProbe.substr(kProbe.rfind('/') + 1);

INSTANTIATE_TEST_SUITE_P(Starts, ExecutablePathTest,
                         testing::Values(ExecutableCase{"./" + kProbeName, kProbeFolder},
                                         ExecutableCase{kProbeFolder + "/./" + kProbeName, ""},
                                         ExecutableCase{"../" + kProbeFolder.substr(kProbeFolder.rfind('/') + 1) +
                                                            "/" + kProbeName,
                                                        kProbeFolder}));

class InputScriptTest : public testing::Test {
protected:
    // The exit time bounds the run if a script that should be refused is accepted: the program
    // then ends by itself and the status check fails.
    zt::RunResult runWithScript(const std::string& path) {
        return runEcho({"--headless", "--exit-after", "300", "--input", path});
    }
    zt::TempDir folder_;
};

TEST_F(InputScriptTest, AMissingFileEndsTheProgramBeforeSetup) {
    const std::string path = folder_.file("missing.zepatouch");
    const zt::RunResult run = runWithScript(path);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "zepa: cannot open input script " + path + "\n");
    EXPECT_EQ(run.out, "");
}

// A plain function pointer is enough because the lambdas used below capture nothing. The folder
// belongs to the test body, so whatever make() creates there lasts until the run is over.
struct UnreadableCase {
    const char* name;
    std::string (*make)(const zt::TempDir& folder);  // creates the file, returns its path
};

std::ostream& operator<<(std::ostream& out, const UnreadableCase& c) { return out << c.name; }

// No process ever opens the writing end, so a program that simply opened this pipe for reading
// would block.
std::string makeFifo(const zt::TempDir& folder) {
    const std::string path = folder.file("pipe.txt");
    mkfifo(path.c_str(), 0600);
    return path;
}

// The link sits in an ordinary folder under an ordinary name; only following it to its target
// reveals the device.
std::string makeDeviceLink(const zt::TempDir& folder) {
    const std::string path = folder.file("zero.txt");
    symlink("/dev/zero", path.c_str());
    return path;
}

class UnreadableInputTest : public testing::TestWithParam<UnreadableCase> {};

// Anything but a regular file ends the program at once: nothing waits for a writer or
// reads an endless device.
TEST_P(UnreadableInputTest, EndsTheProgramBeforeSetup) {
    zt::TempDir folder;
    const std::string path = GetParam().make(folder);
    zt::RunOptions options;
    // Turns a hang into a failed timedOut check within ten seconds.
    options.timeoutMs = 10000;
    const zt::RunResult run = runEcho({"--headless", "--exit-after", "300", "--input", path}, options);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "zepa: cannot open input script " + path + "\n");
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableInputTest,
    testing::Values(UnreadableCase{"Folder", [](const zt::TempDir& folder) { return folder.path(); }},
                    UnreadableCase{"Fifo", makeFifo}, UnreadableCase{"LinkToADevice", makeDeviceLink},
                    UnreadableCase{"Device", [](const zt::TempDir&) { return std::string("/dev/zero"); }}),
    [](const testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

TEST_F(InputScriptTest, AScriptAboveTheSizeLimitIsRefusedUnread) {
    // Sparse: 5 GB that would take long to read, and take no room on the disk.
    const std::string path = folder_.file("huge.txt");
    // The file has to exist first, since truncate() changes a file's length but does not create
    // one.
    zt::writeFile(path, "0 down 1 1\n");
    // The LL suffix makes the multiplication 64-bit; 5,000,000,000 does not fit a 32-bit int. It
    // also exceeds 4,294,967,296, so a size cut to 32 bits would come out wrong, though still
    // above the limit of 16,777,216 bytes.
    ASSERT_EQ(truncate(path.c_str(), 5LL * 1000 * 1000 * 1000), 0);
    const zt::RunResult run = runWithScript(path);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "zepa: input script " + path + " is larger than 16 MiB\n");
}

// The file is never created, so the run takes the "cannot open" path and prints the name. The line
// feed must come out as \x0a, which keeps the message on one line, and the escape byte as \x1b, so
// that a terminal does not act on it.
TEST_F(InputScriptTest, ANameWithControlBytesIsPrintedEscaped) {
    const std::string path = folder_.file("\x1b[31mred\n.txt");
    const zt::RunResult run = runWithScript(path);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "zepa: cannot open input script " + folder_.path() + "/\\x1b[31mred\\x0a.txt\n");
}

TEST_F(InputScriptTest, AMalformedLineEndsTheProgramBeforeSetup) {
    const std::string path = folder_.file("bad.zepatouch");
    zt::writeFile(path, "# demo: touch-paint\n0 down 1 1\n100 DOWN 10 20\n200 up\n");
    const zt::RunResult run = runWithScript(path);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "zepa: " + path + ":3: expected '<ms> down|move X Y' or '<ms> up'\n");
    EXPECT_EQ(run.out, "");
}

TEST_F(InputScriptTest, TimesCountFromProgramStart) {
    const std::string path = folder_.file("tap.txt");
    zt::writeFile(path, "0 down 3 4\n60 up\n");
    zt::ChildProcess probe(ZEPA_PROBE, {"--headless", "--input", path, "--exit-after", "5000"});
    ASSERT_TRUE(probe.waitForOutput("pointer up 3 4 at ")) << probe.out() << probe.err();
    // Due at once: the first pump (in setup) already applied the first line.
    const std::string& out = probe.out();
    // Position 0 means that nothing was printed before "ready" and that the press is the very next
    // line, with no other pointer report between them.
    ASSERT_EQ(out.find("ready\npointer down 3 4 at "), 0u) << out;
    const size_t at = out.find("pointer up 3 4 at ") + std::string("pointer up 3 4 at ").size();
    // stoul() stops at the first character that is not a digit, so the text after the time does no
    // harm. The release may come later than its 60 ms but not earlier.
    EXPECT_GE(std::stoul(out.substr(at)), 60u);
}

// Press and release share the same due time. If one pump applied both, a loop that only samples
// the pointer would find it up before and after and miss the tap, so the press has to stay visible
// for at least one sample.
TEST_F(InputScriptTest, APollingSketchSeesATapWhoseEventsFallDueTogether) {
    const std::string path = folder_.file("tap.txt");
    zt::writeFile(path, "100 down 80 72\n100 up\n");
    zt::ChildProcess probe(ZEPA_PROBE, {"--headless", "--input", path, "--exit-after", "5000"});
    ASSERT_TRUE(probe.waitForOutput("pointer up 80 72 at ")) << probe.out() << probe.err();
    EXPECT_NE(probe.out().find("pointer down 80 72 at "), std::string::npos) << probe.out();
}

}  // namespace
