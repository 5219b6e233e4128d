// Keys reach the launcher only through a real window: these tests run the programs on their
// own X server and type with xdotool.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "launcher_run.h"
#include "windowed_run.h"

namespace {

using lt::Board;

// One X server for all tests of this program, on a display that the server picks itself.
class XServer : public testing::Environment {
public:
    static std::string display;

    void SetUp() override {
        if (access(XVFB_PROGRAM, X_OK) != 0 || access(XDOTOOL_PROGRAM, X_OK) != 0) return;
        server_ = std::make_unique<zt::ChildProcess>(
            XVFB_PROGRAM, std::vector<std::string>{"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        if (server_->waitForOutput("\n", 20000)) display = ":" + server_->out().substr(0, server_->out().find('\n'));
    }

    void TearDown() override { server_.reset(); }

private:
    std::unique_ptr<zt::ChildProcess> server_;
};

std::string XServer::display;

zt::RunResult xdotool(const std::vector<std::string>& args) {
    zt::RunOptions options;
    options.env = {"DISPLAY=" + XServer::display};
    options.timeoutMs = 20000;
    return zt::runProgram(XDOTOOL_PROGRAM, args, options);
}

std::string windowTitle(const Board& board) {
    return "ZEPA " + std::to_string(board.width) + "x" + std::to_string(board.height) +
           (board.width == 320 ? " ILI9341" : " ST7796");
}

using lt::banner;

class KeyTest : public testing::Test {
protected:
    void SetUp() override {
        if (XServer::display.empty()) GTEST_SKIP() << "no X server (Xvfb and xdotool are needed)";
    }

    // Starts program in a window; files are opened at start.
    void start(const std::string& program, const std::vector<std::string>& files = {}) {
        std::vector<std::string> args{"--exit-after", "60000", "--screenshot", dir.file("exit.bmp")};
        args.insert(args.end(), files.begin(), files.end());
        child = std::make_unique<zt::ChildProcess>(program, args, zt::windowedRunOptions(XServer::display));
    }

    // Focuses the window with this title and types the keys, one xdotool call each.
    void type(const Board& board, const std::vector<std::string>& keys) {
        const zt::RunResult found = xdotool({"search", "--sync", "--name", "^" + windowTitle(board) + "$"});
        ASSERT_EQ(found.status, 0) << found.err;
        const std::string window = found.out.substr(0, found.out.find('\n'));
        ASSERT_EQ(xdotool({"windowfocus", "--sync", window}).status, 0);
        for (const std::string& key : keys) ASSERT_EQ(xdotool({"key", key}).status, 0) << key;
    }

    bool waitFor(const std::string& text) { return child->waitForOutput(text, 20000); }

    // Waits until the launcher has written message count times.
    bool waitForCount(const std::string& message, size_t count) {
        for (int waited = 0; waited < 20000 && child->running(); waited += 10) {
            const std::vector<std::string> all = messages();
            if (static_cast<size_t>(std::count(all.begin(), all.end(), message)) >= count) return true;
            usleep(10000);
        }
        return false;
    }

    std::vector<std::string> messages() { return lt::launcherMessages(child->out()); }

    // Esc ends the program, which writes its exit screenshot.
    void quitAndExpectMenu(const Board& board) {
        type(board, {"Escape"});
        const zt::RunResult result = child->wait(20000);
        EXPECT_EQ(result.status, 0) << result.err;
        std::string error;
        const auto screen = zt::readBmp(dir.file("exit.bmp"), &error);
        ASSERT_TRUE(screen) << error;
        EXPECT_EQ(lt::differences(lt::expectedMenu(board), *screen), "");
    }

    zt::TempDir dir;
    std::unique_ptr<zt::ChildProcess> child;
};

// The programs run alone in a temporary folder, so that B on the menu only reports the missing
// sibling: that report also shows when the menu is back.
TEST_F(KeyTest, MenuDemoAndBackKeys) {
    start(lt::copyProgram(ZEPA_PROGRAM, dir, "ZEPA"));
    const std::string noSibling = "ZEPA: cannot find " + dir.file("zepa-35");
    ASSERT_TRUE(waitFor(banner(lt::kBoard28)));
    // Menu: B reports the missing sibling and the menu stays; 1 starts Paint.
    type(lt::kBoard28, {"b", "1"});
    ASSERT_TRUE(waitFor("ZEPA: starting touch-paint")) << child->out();
    // Running: digits and B do nothing; Backspace leads to the menu, where 3 starts Starfield.
    type(lt::kBoard28, {"2", "b", "BackSpace", "3"});
    ASSERT_TRUE(waitFor("ZEPA: starting starfield")) << child->out();
    // M from a demo, then 5 on the menu.
    type(lt::kBoard28, {"m", "5"});
    ASSERT_TRUE(waitFor("ZEPA: starting bubble-pop")) << child->out();
    type(lt::kBoard28, {"m", "b"});
    ASSERT_TRUE(waitForCount(noSibling, 2)) << child->out();
    EXPECT_EQ(messages(), (std::vector<std::string>{banner(lt::kBoard28), noSibling, "ZEPA: starting touch-paint",
                                                    "ZEPA: starting starfield", "ZEPA: starting bubble-pop",
                                                    noSibling}));
    quitAndExpectMenu(lt::kBoard28);
}

TEST_F(KeyTest, InfoScreenKeys) {
    const std::string firmware = dir.file("app.bin");
    zt::writeFile(firmware, "no image here");
    start(lt::copyProgram(ZEPA35_PROGRAM, dir, "zepa-35"), {firmware});
    const std::string noSibling = "ZEPA: cannot find " + dir.file("ZEPA");
    ASSERT_TRUE(waitFor("ZEPA: opened " + firmware));
    // On the information screen digits and B do nothing; M leads to the menu, where 4 starts Life.
    type(lt::kBoard35, {"4", "b", "m", "4"});
    ASSERT_TRUE(waitFor("ZEPA: starting life")) << child->out();
    type(lt::kBoard35, {"BackSpace", "b"});
    ASSERT_TRUE(waitForCount(noSibling, 1)) << child->out();
    EXPECT_EQ(messages(), (std::vector<std::string>{banner(lt::kBoard35), "ZEPA: opened " + firmware,
                                                    "ZEPA: starting life", noSibling}));
    quitAndExpectMenu(lt::kBoard35);
}

TEST_F(KeyTest, BSwitchesToTheOtherBuild) {
    start(lt::kBoard28.program);
    ASSERT_TRUE(waitFor(banner(lt::kBoard28)));
    type(lt::kBoard28, {"b"});
    ASSERT_TRUE(waitFor(banner(lt::kBoard35))) << child->out();
    const std::string sibling = lt::directoryOf(lt::kBoard28.program) + "/zepa-35";
    // The window run's own options go on; the exit time is what remained of it.
    const lt::Handover handover = lt::handoverOf(child->pid());
    EXPECT_EQ(handover.arguments, (std::vector<std::string>{sibling, "--scale", "2", "--screenshot", dir.file("exit.bmp")}));
    EXPECT_GE(handover.exitAfterMs, 0);
    EXPECT_LE(handover.exitAfterMs, 60000);
    EXPECT_EQ(messages(), (std::vector<std::string>{banner(lt::kBoard28), "ZEPA: switching board (" + sibling + ")",
                                                    banner(lt::kBoard35)}));
    type(lt::kBoard35, {"Escape"});
    EXPECT_EQ(child->wait(20000).status, 0);
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new XServer);
    return RUN_ALL_TESTS();
}
