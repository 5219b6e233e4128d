// zepa-sketch end to end: the project's own small sketches built for a board
// and run headless, their serial output and screenshots checked.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bmp_reader.h"
#include "sketch_run.h"

namespace {

// The "--" ends the tool's own options; the rest goes to the built sketch.
const std::vector<std::string> kRunAndExit = {"--", "--headless", "--exit-after", "0"};

// Works on its own copy and adds the list at the end, so {"x"} becomes x -- --headless
// --exit-after 0. The arguments passed in must therefore be for the tool alone.
std::vector<std::string> runArgs(std::vector<std::string> args) {
    args.insert(args.end(), kRunAndExit.begin(), kRunAndExit.end());
    return args;
}

// A board as named on the command line, the line a sketch prints for it, and the panel size it
// must report.
struct BoardCase {
    const char* board;
    const char* boardLine;
    int width;
    int height;
};

std::ostream& operator<<(std::ostream& out, const BoardCase& c) { return out << c.board; }

class BoardBuildTest : public testing::TestWithParam<BoardCase> {};

TEST_P(BoardBuildTest, InoRulesJoinFilesAndDeclareFunctions) {
    st::SketchTool tool;
    const zt::RunResult result = tool.run(runArgs({"--board", GetParam().board, st::fixture("InoRules")}));
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    // The whole output is compared, so an extra or missing line fails too. Only the fifth line
    // depends on the board.
    EXPECT_EQ(st::lines(result.out), (std::vector<std::string>{"main,a,b", "70", "21", "esp32 dev board",
                                                               GetParam().boardLine, "8", "ARDUINO=10607 ESP32 is 3.x"}));
}

TEST_P(BoardBuildTest, PlatformioProjectTakesItsBuildFlagsHeadersAndLibraries) {
    st::SketchTool tool;
    const std::string shot = tool.home().file("shot.bmp");
    const zt::RunResult result = tool.run(runArgs({"--board", GetParam().board, st::fixture("PioProject")}));
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    const std::string panel = "panel=" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
    EXPECT_EQ(st::lines(result.out), (std::vector<std::string>{"from-platformio", "count=2 extra=5", panel}));

    // Written out in full because --screenshot is an option of the sketch and has to follow the
    // "--". It uses the same tool, and so the same cache, as the run above.
    const zt::RunResult shotRun = tool.run({"--board", GetParam().board, st::fixture("PioProject"), "--", "--headless",
                                            "--exit-after", "0", "--screenshot", shot});
    ASSERT_EQ(shotRun.status, 0) << shotRun.err;
    std::string error;
    const auto image = zt::readBmp(shot, &error);
    // Stops here when the picture cannot be read, before image is dereferenced below.
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, GetParam().width);
    ASSERT_EQ(image->height, GetParam().height);
    EXPECT_EQ(image->count(0xF800, 0, 0, 40, 40), 40 * 40);
    // Together with the red 40 x 40 square this accounts for every pixel: 320 x 240 - 1600 = 75200
    // green ones on the small board and 480 x 320 - 1600 = 152000 on the large one.
    EXPECT_EQ(image->count(0x07E0), GetParam().width * GetParam().height - 40 * 40);
}

INSTANTIATE_TEST_SUITE_P(Boards, BoardBuildTest,
                         testing::Values(BoardCase{"2.8", "2.8-inch board", 320, 240},
                                         BoardCase{"3.5", "3.5-inch board", 480, 320}),
                         [](const testing::TestParamInfo<BoardCase>& info) {
                             // Test names may not contain a dot, so "2.8" cannot serve as one. A
                             // further board needs a branch of its own here, since names must not
                             // repeat.
                             return std::string(info.param.board[0] == '2' ? "Board28" : "Board35");
                         });

TEST(LibraryTest, ALibraryThatIncludesAnotherIsFoundInALibrariesFolder) {
    st::SketchTool tool;
    const zt::RunResult result = tool.run(runArgs({"--libraries", st::fixture("libraries"), st::fixture("UsesLibrary")}));
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_EQ(result.out, "42\n");
}

TEST(LibraryTest, TheSketchbookLibrariesFolderIsSearched) {
    st::SketchTool tool;
    // The recursive copy creates only the last folder of its target, so the parent has to exist
    // first. HOME points at this folder during the run, which is why no --libraries is given.
    std::filesystem::create_directories(tool.home().file("Arduino"));
    std::filesystem::copy(st::fixture("libraries"), tool.home().file("Arduino/libraries"),
                          std::filesystem::copy_options::recursive);
    const zt::RunResult result = tool.run(runArgs({st::fixture("UsesLibrary")}));
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_EQ(result.out, "42\n");
}

// Nothing follows a "--" here because the build must fail before any sketch runs; the empty stdout
// confirms it.
TEST(FailureTest, AMissingHeaderIsNamedWithTheFoldersSearched) {
    st::SketchTool tool;
    const zt::RunResult result = tool.run({"--libraries", st::fixture("libraries"), st::fixture("MissingHeader")});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("MissingHeader.ino:1: zepa-sketch: NoSuchLibrary.h not found"), std::string::npos) << result.err;
    // The message is searched for the resolved path, free of symbolic links and dot-dot steps.
    EXPECT_NE(result.err.find(std::filesystem::canonical(st::fixture("libraries")).string()), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
}

TEST(FailureTest, AMissingHeaderInsideAnIfIsNamedAfterTheCompilersMessage) {
    st::SketchTool tool;
    const zt::RunResult result = tool.run({st::fixture("MissingInIf")});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("MissingInIf.ino:3:"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("zepa-sketch: NotThere.h not found; searched the ZEPA layer"), std::string::npos) << result.err;
}

// The position must be that of the .ino the user wrote, although the compiler is given the
// converted text with prototypes added.
TEST(FailureTest, ACompileErrorPointsAtTheUsersLine) {
    st::SketchTool tool;
    const zt::RunResult result = tool.run({st::fixture("CompileError")});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("CompileError.ino:6:"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("undeclaredCall"), std::string::npos) << result.err;
}

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

std::ostream& operator<<(std::ostream& out, const UsageCase& c) { return out << c.name; }

class SketchUsageTest : public testing::TestWithParam<UsageCase> {};

// Status 2 marks a command line that cannot be used, as opposed to 1 for a sketch that fails to
// build.
TEST_P(SketchUsageTest, WrongCommandLinesExitWithStatusTwo) {
    st::SketchTool tool;
    const zt::RunResult result = tool.run(GetParam().args);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
}

// The names x, a and b need not exist, since the expected message comes before any complaint about
// a missing sketch. The missing library folder is tried with a real sketch, so that it is the only
// thing wrong.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, SketchUsageTest,
    testing::Values(UsageCase{"NoSketch", {}, "zepa-sketch: no sketch given"},
                    UsageCase{"UnknownOption", {"--fast", "x"}, "zepa-sketch: unknown option --fast"},
                    UsageCase{"UnknownBoard", {"--board", "4.0", "x"}, "zepa-sketch: unknown board 4.0"},
                    UsageCase{"MissingSketch", {"/nonexistent/sketch"}, "cannot find the sketch /nonexistent/sketch"},
                    UsageCase{"FolderWithoutMainFile", {st::fixture("libraries")}, "libraries/libraries.ino or platformio.ini"},
                    UsageCase{"TwoSketches", {"a", "b"}, "more than one sketch given"},
                    UsageCase{"MissingLibraryFolder", {"--libraries", "/nonexistent", st::fixture("UsesLibrary")},
                              "zepa-sketch: no library folder /nonexistent"}),
    [](const testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

// In nanoseconds, so that a rebuild within the same second still shows; -1 when the file cannot be
// read.
long modificationTime(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_mtim.tv_sec * 1000000000L + info.st_mtim.tv_nsec : -1;
}

TEST(CacheTest, BuildOnlyPrintsTheProgramAndRebuildsOnlyAfterAChange) {
    st::SketchTool tool;
    const std::string sketch = tool.home().file("Counter");
    std::filesystem::create_directories(sketch);
    // The main file bears the folder's name. The sketch ends itself in setup(), so the later run
    // needs no --exit-after.
    zt::writeFile(sketch + "/Counter.ino", "void setup() { Serial.println(\"one\"); exit(0); }\nvoid loop() {}\n");

    const zt::RunResult first = tool.run({"--build-only", sketch});
    ASSERT_EQ(first.status, 0) << first.err;
    // The program's path is the last line of the output, whatever is printed before it.
    const std::string program = st::lines(first.out).back();
    // Searching backwards from position 0 can match only at the start, so this tests a prefix; the
    // rest of the name is left open.
    EXPECT_EQ(program.rfind(tool.cache() + "/zepa/Counter-28-", 0), 0u) << program;
    const long built = modificationTime(program);
    // Without this check a missing program would give -1 both times and pass the comparison below.
    ASSERT_GT(built, 0);

    const zt::RunResult again = tool.run({"--build-only", sketch});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(st::lines(again.out).back(), program);
    EXPECT_EQ(modificationTime(program), built);

    // The new text is exactly as long as the old one, so the change cannot be noticed from the
    // file size.
    zt::writeFile(sketch + "/Counter.ino", "void setup() { Serial.println(\"two\"); exit(0); }\nvoid loop() {}\n");
    const zt::RunResult changed = tool.run({sketch, "--", "--headless"});
    ASSERT_EQ(changed.status, 0) << changed.err;
    EXPECT_EQ(changed.out, "two\n");
}

TEST(SingleFileTest, ACppFileIsASketchOfItsOwn) {
    st::SketchTool tool;
    const std::string file = tool.home().file("lone.cpp");
    // Unlike the .ino above, this text includes Arduino.h itself. 255 in hexadecimal is ff.
    zt::writeFile(file, "#include <Arduino.h>\nvoid setup() { Serial.println(String(255, HEX)); }\nvoid loop() {}\n");
    const zt::RunResult result = tool.run(runArgs({file}));
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "ff\n");
}

}  // namespace
