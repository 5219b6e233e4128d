// The installed programs find each other for a board switch, also when started by a
// relative path from their own folder.
#include <gtest/gtest.h>

#include "launcher_run.h"

namespace {

TEST(InstalledPrograms, SwitchToEachOther) {
    zt::TempDir prefix;
    const zt::RunResult install = zt::runProgram(CMAKE_PROGRAM, {"--install", BUILD_DIR, "--prefix", prefix.path()});
    ASSERT_EQ(install.status, 0) << install.out << install.err;
    const std::string bin = prefix.file("bin");
    ASSERT_TRUE(zt::fileExists(bin + "/ZEPA"));
    ASSERT_TRUE(zt::fileExists(bin + "/zepa-35"));

    zt::TempDir dir;
    const std::string script = dir.file("made-on-35.txt");
    // The script asks for the 3.5 board while the 2.8 program is the one started, which is what
    // forces the switch.
    zt::writeFile(script, "# board: 3.5\n# demo: plasma\n");
    // With bin as working directory and ./ZEPA as argv[0], the sibling's path must come out as
    // ./zepa-35. The 20000 ms keep the process alive while its command line is read.
    lt::RunRequest request{bin + "/ZEPA", "", {script}, 20000, bin};
    auto child = lt::startHeadless(dir, request, "./ZEPA");
    ASSERT_TRUE(child->waitForOutput(lt::started("plasma"), 20000)) << child->out() << child->err();
    std::vector<std::string> expected{"./zepa-35"};
    for (const std::string& option : lt::handedOnOptions(dir)) expected.push_back(option);
    expected.push_back(script);
    // Reading it after plasma has started means the switch is over; the other program runs under
    // the same process id.
    EXPECT_EQ(lt::handoverOf(child->pid()).arguments, expected);
    EXPECT_EQ(lt::launcherMessages(child->out()),
              (std::vector<std::string>{lt::banner(lt::kBoard28), "ZEPA: opened " + script,
                                        "ZEPA: switching board (./zepa-35)", lt::banner(lt::kBoard35),
                                        "ZEPA: opened " + script, lt::started("plasma")}));
}

}  // namespace
