// Opened files end to end: touch scripts with their demo and board lines, the picker,
// queue order, and board switches to the real sibling program or to none.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "launcher_run.h"

namespace {

using lt::Board;

// Marks the rows of the board line table whose script starts no demo. The loop there asks empty(),
// so such a row expects no start message.
const std::string kNoDemo;

using lt::banner;
using lt::started;

std::string opened(const std::string& path) { return "ZEPA: opened " + path; }
std::string cannotFind(const std::string& path) { return "ZEPA: cannot find " + path; }
std::string switching(const std::string& path) { return "ZEPA: switching board (" + path + ")"; }

// Callers pass the bare file name although the program is started with the full path, so the
// comparison also checks that the screen names the file without its folder.
std::vector<lt::InfoLine> pickerLines(const std::string& name) {
    return {{name, 0xFFE0},
            {"No '# demo: <name>' line, so pick a demo:", 0xFFFF},
            {"the script plays as soon as it starts.", 0x9CF3},
            {"", 0xFFFF},
            {"Tap or press M for the menu.", 0x7BEF}};
}

class OpenedFilesTest : public testing::TestWithParam<const Board*> {
protected:
    const Board& board() const { return *GetParam(); }
    // Compares addresses, not contents: the parameter must point at lt::kBoard28 or lt::kBoard35
    // themselves. A pointer to a copy of kBoard28 would get kBoard28 back as its own opposite.
    const Board& otherBoard() const { return GetParam() == &lt::kBoard28 ? lt::kBoard35 : lt::kBoard28; }

    // Returns the full path because that is what the launcher repeats in its "opened" message.
    std::string script(const std::string& name, const std::string& contents) {
        const std::string path = dir.file(name);
        zt::writeFile(path, contents);
        return path;
    }

    // An empty program means the board's own build. exitAfterMs has to lie beyond the last event a
    // test expects, and before any scripted touch that would spoil the final screen.
    lt::Run open(const std::vector<std::string>& files, int exitAfterMs, const std::string& program = "") {
        return lt::runHeadless(dir, {program.empty() ? board().program : program, "", files, exitAfterMs, ""});
    }

    zt::TempDir dir;
};

// Plasma's start shows that one script keeps playing while the screen changes from demo to menu to
// demo. The hold lasts 1500 ms, from 200 to 1700, and its x is taken from the board's width so
// that it lands five pixels from the right edge on either panel. The capital .TXT must be accepted
// as well.
TEST_P(OpenedFilesTest, ScriptWithAKnownDemoStartsItAndReplaysIntoIt) {
    // Times count from the opening: a long corner hold leaves Starfield, then a tap starts Plasma.
    const std::string path = script("paint.TXT", "# demo: starfield\n" + std::string("200 down ") +
                                                     std::to_string(board().width - 5) + " 5\n1700 up\n" +
                                                     lt::tap(lt::tileCentre(board(), 1), 2000));
    // The tap comes at 2000, which leaves 700 ms for Plasma to start and print its line.
    const lt::Run run = open({path}, 2700);
    EXPECT_EQ(run.messages,
              (std::vector<std::string>{banner(board()), opened(path), started("starfield"), started("plasma")}));
}

TEST_P(OpenedFilesTest, ScriptWithoutAKnownDemoShowsThePicker) {
    // "Plasma" is the tile's title, not the demo's id.
    const std::string path = script("Run.ZepaTouch", "# demo: Plasma\n600 down 1 1\n650 up\n");
    // Ends before the script's first touch at 600, so the final screen is still the untouched
    // picker.
    const lt::Run run = open({path}, 400);
    EXPECT_EQ(run.messages, (std::vector<std::string>{banner(board()), opened(path)}));
    // Has to be an ASSERT: the next check dereferences the optional.
    ASSERT_TRUE(run.screen) << run.screenError;
    EXPECT_EQ(lt::differences(lt::expectedInfoScreen(board(), "TOUCH SCRIPT", 0x241C, pickerLines("Run.ZepaTouch")),
                              *run.screen),
              "");
}

TEST_P(OpenedFilesTest, PickerScriptKeepsPlaying) {
    // The first tap leaves the picker for the menu, the second starts Starfield.
    const std::string path = script("pick.zepatouch", lt::tap({10, 100}, 100) +
                                                          lt::tap(lt::tileCentre(board(), 2), 600));
    // The second tap is at 600, so Starfield has 500 ms to start before the run ends.
    const lt::Run run = open({path}, 1100);
    // Neither the picker nor the menu prints a line, so the start message is the only evidence
    // that both taps arrived.
    EXPECT_EQ(run.messages, (std::vector<std::string>{banner(board()), opened(path), started("starfield")}));
}

TEST_P(OpenedFilesTest, UnreadableScriptShowsThePicker) {
    // The file is named but never written, which makes opening it fail.
    const std::string path = dir.file("gone.txt");
    const lt::Run run = open({path}, 300);
    // The "opened" line is expected even here, so it tells that a file was taken up, not that it
    // could be read.
    EXPECT_EQ(run.messages, (std::vector<std::string>{banner(board()), opened(path)}));
    EXPECT_NE(run.result.err.find("zepa: cannot open input script " + path), std::string::npos) << run.result.err;
    ASSERT_TRUE(run.screen) << run.screenError;
    EXPECT_EQ(lt::differences(lt::expectedInfoScreen(board(), "TOUCH SCRIPT", 0x241C, pickerLines("gone.txt")),
                              *run.screen),
              "");
}

TEST_P(OpenedFilesTest, FilesAreHandledInQueueOrder) {
    const std::string life = script("a.txt", "# demo: life\n");
    // A file that is no usable firmware gets its "opened" line and must not keep the queue from
    // reaching the next file.
    const std::string firmware = script("b.bin", "not firmware");
    const std::string last = script("c.txt", "");
    const lt::Run run = open({life, firmware, last}, 300);
    EXPECT_EQ(run.messages, (std::vector<std::string>{banner(board()), opened(life), started("life"), opened(firmware),
                                                      opened(last)}));
    ASSERT_TRUE(run.screen) << run.screenError;
    // Life was started by the first file, yet the last one decides what remains on the screen: it
    // is empty, so it has no demo line and brings up the picker under its own name.
    EXPECT_EQ(lt::differences(lt::expectedInfoScreen(board(), "TOUCH SCRIPT", 0x241C, pickerLines("c.txt")), *run.screen),
              "");
}

// Whether a script's board line asks for the other build, seen through a copy of the
// program that has no sibling beside it: the attempt is reported, and the script then
// runs here.
TEST_P(OpenedFilesTest, BoardLinesDecideTheSwitch) {
    // switches tells whether the attempt to change builds is expected, demo which start message
    // follows it.
    struct Case {
        std::string contents;
        bool switches;
        std::string demo;
    };
    const bool is28 = GetParam() == &lt::kBoard28;
    const std::string other = is28 ? "3.5" : "2.8";
    const std::string otherShort = is28 ? "35" : "28";
    const std::string own = is28 ? "2.8" : "3.5";
    // On the 2.8 build, "3.5" and "35" both ask for the switch, with or without spaces around the
    // key, and words after the value are ignored. "3.5in" is no value, "# BOARD" is no key, and
    // 4.3 names neither build, so these stay here. When a key is repeated the last line wins: "35"
    // then "2.8" stays, "2.8" then "3.5" switches, and plasma then bubble-pop starts bubble-pop.
    const Case cases[] = {
        {"# board: " + other + "\n# demo: life\n", true, "life"},
        {"#board:" + otherShort + "\n", true, kNoDemo},
        {"# board: " + other + " made on my desk\n", true, kNoDemo},
        {"# board: " + own + "\n# demo: life\n", false, "life"},
        {"# board: " + otherShort + "\n# board: " + own + "\n", false, kNoDemo},
        {"# board: " + own + "\n# board: " + other + "\n", true, kNoDemo},
        {"# board: " + other + "in\n", false, kNoDemo},
        {"# BOARD: " + other + "\n", false, kNoDemo},
        {"# board: 4.3\n# demo: plasma\n# demo: bubble-pop\n", false, "bubble-pop"},
    };
    const std::string program = lt::copyProgram(board().program, dir, "program");
    // Only the path is formed, for the expected message; nothing is created there, so the switch
    // cannot succeed.
    const std::string sibling = dir.file(board().siblingFile);
    for (const Case& c : cases) {
        const std::string path = script("board.txt", c.contents);
        const lt::Run run = open({path}, 300, program);
        std::vector<std::string> expected{banner(board()), opened(path)};
        // The order matters: the board line is dealt with before the demo line starts anything.
        if (c.switches) expected.push_back(cannotFind(sibling));
        if (!c.demo.empty()) expected.push_back(started(c.demo));
        EXPECT_EQ(run.messages, expected) << c.contents;
        // A missing sibling is no failure of the run, unlike one that is present but cannot be
        // executed, which ends with status 1.
        EXPECT_EQ(run.result.status, 0) << c.contents;
    }
}

TEST_P(OpenedFilesTest, ScriptForTheOtherBoardRestartsAsThatBuild) {
    const std::string otherValue = GetParam() == &lt::kBoard28 ? "3.5" : "2.8";
    const std::string path = script("other.txt", "# board: " + otherValue + "\n# demo: life\n");
    // The built program is used where it lies, beside its real sibling, so this switch goes
    // through.
    const std::string sibling = lt::directoryOf(board().program) + "/" + board().siblingFile;
    auto child = lt::startHeadless(dir, {board().program, "", {path}, 20000, ""}, board().program);
    // The first build switches before it starts any demo, so this line can only come from the
    // second one. Reading the arguments earlier could still show the first program.
    ASSERT_TRUE(child->waitForOutput(started("life"), 20000)) << child->out() << child->err();
    // The process now is the other build, given this run's options and the script.
    std::vector<std::string> expected{sibling};
    for (const std::string& option : lt::handedOnOptions(dir)) expected.push_back(option);
    expected.push_back(path);
    // Asks the pid that was started at first, so the switch must replace the process and not start
    // a second one.
    const lt::Handover handover = lt::handoverOf(child->pid());
    EXPECT_EQ(handover.arguments, expected);
    // The time handed on is what remains of the 20000 ms. It depends on how long the first build
    // ran, so only its limits can be checked.
    EXPECT_GE(handover.exitAfterMs, 0);
    EXPECT_LE(handover.exitAfterMs, 20000);
    // Each build prints its own banner and "opened" line. For the second one the board line names
    // itself, so it starts Life and does not switch back.
    EXPECT_EQ(lt::launcherMessages(child->out()),
              (std::vector<std::string>{banner(board()), opened(path), switching(sibling), banner(otherBoard()),
                                        opened(path), started("life")}));
}

// A run from a script or CI: the other build goes on headless, ends at the time that remained
// and writes the screenshot, here of its own picker screen.
TEST_P(OpenedFilesTest, UnattendedRunEndsWithTheOtherBoardsScreenshot) {
    const std::string path = script("other.txt", std::string("# board: ") +
                                                     (GetParam() == &lt::kBoard28 ? "35" : "28") + "\n");
    const std::string screenshot = dir.file("s.bmp");
    zt::RunOptions options;
    // Without the variable, --headless is the only source of that mode, and the second build can
    // get it only from the first.
    options.unsetEnv = {"ZEPA_HEADLESS"};
    const zt::RunResult run = zt::runProgram(
        board().program, {"--headless", "--exit-after", "1500", "--screenshot", screenshot, path}, options);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 0) << run.err;
    // Written once, by the program that ended the run.
    EXPECT_EQ(run.err, "zepa: saved " + screenshot + "\n");
    const std::string sibling = lt::directoryOf(board().program) + "/" + board().siblingFile;
    EXPECT_EQ(lt::launcherMessages(run.out), (std::vector<std::string>{banner(board()), opened(path), switching(sibling),
                                                                       banner(otherBoard()), opened(path)}));
    std::string error;
    const std::optional<zt::BmpImage> screen = zt::readBmp(screenshot, &error);
    ASSERT_TRUE(screen) << error;
    // The script has a board line but no demo line, so the run ends on the picker, drawn for the
    // other board.
    EXPECT_EQ(lt::differences(lt::expectedInfoScreen(otherBoard(), "TOUCH SCRIPT", 0x241C, pickerLines("other.txt")),
                              *screen),
              "");
}

// Started through PATH, argv[0] names no folder: the sibling is found beside the program itself.
TEST(BoardSwitchThroughPath, FindsTheSiblingBesideTheProgram) {
    zt::TempDir bin;
    lt::copyProgram(ZEPA_PROGRAM, bin, "ZEPA");
    lt::copyProgram(ZEPA35_PROGRAM, bin, "zepa-35");
    // The script and the working folder are kept apart from the programs, so a sibling looked for
    // in the working folder would not be found.
    zt::TempDir dir;
    const std::string path = dir.file("other.txt");
    zt::writeFile(path, "# board: 35\n# demo: life\n");
    zt::RunOptions options;
    // PATH holds nothing but the folder with the two copies, so no other ZEPA can be picked up.
    options.env = {"ZEPA_HEADLESS=1", "PATH=" + bin.path()};
    options.cwd = dir.path();
    const zt::RunResult run =
        zt::runProgram(bin.file("ZEPA"), {"--exit-after", "1000", path}, options, "ZEPA");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(lt::launcherMessages(run.out),
              (std::vector<std::string>{banner(lt::kBoard28), opened(path), switching(bin.file("zepa-35")),
                                        banner(lt::kBoard35), opened(path), started("life")}));
}

TEST(BoardSwitchArgument, PathBeginningWithADashReachesTheOtherBuildAsAFile) {
    zt::TempDir dir;
    zt::writeFile(dir.file("-life.txt"), "# board: 3.5\n# demo: life\n");
    // The sibling is looked for in the folder of the name the driver is started under, so the 3.5
    // build is linked there.
    std::filesystem::create_symlink(ZEPA35_PROGRAM, dir.file("zepa-35"));
    lt::RunRequest request{QUEUE_DRIVER_PROGRAM, "", {"--queue", "-life.txt"}, 20000, dir.path()};
    auto child = lt::startHeadless(dir, request, dir.file("ZEPA"));
    ASSERT_TRUE(child->waitForOutput(started("life"), 20000)) << child->out() << child->err();
    // The script is the last argument. The added "./" names the same file but keeps the second
    // build from reading it as an option.
    EXPECT_EQ(lt::handoverOf(child->pid()).arguments.back(), "./-life.txt");
    EXPECT_EQ(lt::launcherMessages(child->out()),
              (std::vector<std::string>{banner(lt::kBoard28), opened("-life.txt"), switching(dir.file("zepa-35")),
                                        banner(lt::kBoard35), opened("./-life.txt"), started("life")}));
    EXPECT_EQ(child->err().find("unknown option"), std::string::npos) << child->err();
}

TEST(BoardSwitchFailure, SiblingThatCannotRunEndsWithStatusOne) {
    zt::TempDir dir;
    const std::string program = lt::copyProgram(ZEPA_PROGRAM, dir, "ZEPA");
    zt::writeFile(dir.file("zepa-35"), "not a program");
    // The file exists, so the search succeeds, but it has no execute permission and starting it
    // fails with "Permission denied".
    chmod(dir.file("zepa-35").c_str(), 0644);
    const std::string path = dir.file("other.txt");
    zt::writeFile(path, "# board: 35\n");
    const lt::Run run = lt::runHeadless(dir, {program, "", {path}, 5000, ""});
    EXPECT_EQ(run.result.status, 1);
    // The switch is announced before it is tried. After the failure the script is not run here
    // instead: no further line follows.
    EXPECT_EQ(run.messages, (std::vector<std::string>{banner(lt::kBoard28), opened(path),
                                                      switching(dir.file("zepa-35")),
                                                      "ZEPA: switch failed (Permission denied)"}));
}

// Runs every TEST_P once per board, passing the addresses that otherBoard() compares with.
INSTANTIATE_TEST_SUITE_P(Boards, OpenedFilesTest, testing::Values(&lt::kBoard28, &lt::kBoard35),
                         lt::boardName);

}  // namespace
