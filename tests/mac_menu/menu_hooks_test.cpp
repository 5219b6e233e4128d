// The menu bar's hooks, installed before main by its static initialiser, run
// the real program: menus when the window exists, recent documents for every
// file taken, in headless mode too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "process.h"
#include "temp_dir.h"

namespace {

const std::string kProbe = MENU_PROBE_PROGRAM;

// The probe indents each submenu by two spaces and prints separators as "-". Nothing stands under
// Open Recent because that submenu is filled only when it opens.
const std::string kMenus =
    "File\n"
    "  Open\xE2\x80\xA6\n"
    "  Open Recent\n"
    "  -\n"
    "  Close\n"
    "Help\n"
    "  ZEPA Help\n";

// A window on SDL's dummy video driver: created, never shown.
zt::RunOptions windowed() {
    zt::RunOptions options;
    options.env = {"SDL_VIDEODRIVER=dummy"};
    // An inherited ZEPA_HEADLESS would suppress the window and with it the menus, so it is removed
    // from the child's environment.
    options.unsetEnv = {"ZEPA_HEADLESS"};
    return options;
}

// The probe empties the queue before it prints the recorded files, so all "taken" lines come
// before the first "recent" line.
std::string takenThenRecorded(const std::vector<std::string>& taken,
                              const std::vector<std::string>& recorded) {
    std::string text;
    for (const std::string& path : taken) text += "taken " + path + "\n";
    for (const std::string& path : recorded) text += "recent " + path + "\n";
    return text;
}

TEST(MenuBarHooks, WindowGetsTheMenusAndTakenFilesAreRecordedOnce) {
    zt::TempDir folder;
    const std::string script = folder.file("wave.zepatouch");
    const std::string image = folder.file("app.bin");

    zt::RunResult run = zt::runProgram(kProbe, {script, image}, windowed());
    ASSERT_EQ(run.status, 0) << run.err;
    // If the window could not be created, this names the cause, which the comparison of the menus
    // below would not.
    EXPECT_EQ(run.err.find("continuing headless"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, kMenus + takenThenRecorded({script, image}, {script, image}));
}

TEST(MenuBarHooks, HeadlessRunHasNoMenuBarButRecordsTakenFiles) {
    zt::TempDir folder;
    const std::string script = folder.file("wave.zepatouch");

    // The environment is the same as for a windowed run, so the flag alone makes the difference.
    zt::RunResult run = zt::runProgram(kProbe, {"--headless", script}, windowed());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "no menu bar\n" + takenThenRecorded({script}, {script}));
}

TEST(MenuBarHooks, FileWhoseNameIsNotUtf8IsTakenButNotRecorded) {
    zt::TempDir folder;
    const std::string odd = folder.file("latin1-\xE9.bin");
    const std::string plain = folder.file("plain.bin");

    zt::RunResult run = zt::runProgram(kProbe, {"--headless", odd, plain}, windowed());
    ASSERT_EQ(run.status, 0) << run.err;
    // The rejected name does not stop the file after it from being recorded.
    EXPECT_EQ(run.out, "no menu bar\n" + takenThenRecorded({odd, plain}, {plain}));
}

}  // namespace
