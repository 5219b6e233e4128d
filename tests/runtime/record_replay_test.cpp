// Recording and replay through a real window: the mouse paints on the clock
// test sketch while --record writes the touch script; replaying that script
// headless gives the same final picture, exactly so on the virtual clock. The
// window keeps showing the panel while the sketch runs on the virtual clock.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "process.h"
#include "temp_dir.h"
#include "windowed_run.h"
#include "x_session.h"

namespace {

using Args = std::vector<std::string>;

constexpr int kPatienceMs = 10000;
constexpr int kScale = 2;

// The last number on the last event line of a recorded script.
unsigned long lastEventTime(const std::string& script) {
    unsigned long time = 0;
    size_t start = 0;
    for (size_t end = script.find('\n'); end != std::string::npos; start = end + 1, end = script.find('\n', start)) {
        if (script[start] != '#') time = std::stoul(script.substr(start, end - start));
    }
    return time;
}

class RecordReplayTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.running()) << server.failure(); }

    // Starts the clock sketch in a window; false when it or its window did not come up.
    bool startSession(const Args& args) {
        session = std::make_unique<zt::ChildProcess>(ZEPA_CLOCK, args, zt::windowedRunOptions(server.display()));
        if (!session->waitForOutput("ready\n", kPatienceMs)) return false;
        window = zt::findWindow(server.display(), "^ZEPA ", kPatienceMs);
        return window != 0;
    }
    void xdotool(const Args& args) { EXPECT_EQ(zt::xdotool(server.display(), args).status, 0) << args.front(); }
    void moveTo(int x, int y) {
        xdotool({"mousemove", "--window", std::to_string(window), std::to_string(x * kScale), std::to_string(y * kScale)});
    }
    // Puts the finger down at a panel position; true once the sketch has seen it.
    bool press(int x, int y) {
        moveTo(x, y);
        xdotool({"mousedown", "1"});
        return session->waitForOutput("down at", kPatienceMs);
    }

    zt::XServer server;
    zt::TempDir folder;
    std::unique_ptr<zt::ChildProcess> session;
    unsigned long window = 0;
};

TEST_F(RecordReplayTest, AReplayOfTheRecordingPaintsTheSamePicture) {
    const std::string script = folder.file("session.zepatouch");
    const std::string live = folder.file("live.bmp");
    ASSERT_TRUE(startSession({"--virtual-time", "--record", script, "--screenshot", live})) << session->err();
    ASSERT_TRUE(press(40, 50));
    for (int step = 1; step <= 12; ++step) moveTo(40 + step * 15, 50 + step * 8);
    xdotool({"mouseup", "1"});
    ASSERT_TRUE(session->waitForOutput("up at", kPatienceMs));
    zt::xdotool(server.display(), {"key", "--window", std::to_string(window), "Escape"});
    const zt::RunResult ended = session->wait(kPatienceMs);
    ASSERT_EQ(ended.status, 0) << ended.err;

    const std::string recorded = zt::readFile(script);
    ASSERT_EQ(recorded.rfind("# board: 2.8\n", 0), 0u) << recorded;
    EXPECT_NE(recorded.find(" down 40 50\n"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find(" move "), std::string::npos) << recorded;
    EXPECT_NE(recorded.find(" up\n"), std::string::npos) << recorded;

    const std::string replayed = folder.file("replayed.bmp");
    const zt::RunResult replay =
        zt::runProgram(ZEPA_CLOCK, {"--headless", "--virtual-time", "--input", script, "--exit-after",
                                    std::to_string(lastEventTime(recorded) + 100), "--screenshot", replayed});
    ASSERT_EQ(replay.status, 0) << replay.err;
    const std::string livePicture = zt::readFile(live);
    ASSERT_FALSE(livePicture.empty());
    EXPECT_TRUE(zt::readFile(replayed) == livePicture) << "the replay's picture differs; script:\n" << recorded;
    // The replay saw the same presses and releases at the same times.
    const std::string liveEvents = ended.out.substr(ended.out.find("ready\n"));
    EXPECT_EQ(replay.out.substr(replay.out.find("ready\n")), liveEvents);
}

TEST_F(RecordReplayTest, TheRecordingIsWrittenAsItHappens) {
    const std::string script = folder.file("killed.zepatouch");
    ASSERT_TRUE(startSession({"--record", script})) << session->err();
    ASSERT_TRUE(press(100, 60));
    // Killed while the finger is still down: what was recorded is on disk.
    kill(session->pid(), SIGKILL);
    session->wait(kPatienceMs);
    const std::string recorded = zt::readFile(script);
    EXPECT_EQ(recorded.rfind("# board: 2.8\n", 0), 0u) << recorded;
    EXPECT_NE(recorded.find(" down 100 60\n"), std::string::npos) << recorded;
}

TEST_F(RecordReplayTest, TheWindowShowsThePanelWhileTheVirtualClockRaces) {
    ASSERT_TRUE(startSession({"--virtual-time"})) << session->err();
    ASSERT_TRUE(press(60, 70));
    // The square painted under the finger reaches the window: its centre stops
    // being the black of the fresh panel.
    zt::XClient x(server.display());
    ASSERT_TRUE(x.connected());
    bool painted = false;
    for (int tries = 0; tries < 500 && !painted; ++tries) {
        painted = x.pixel(window, 60 * kScale, 70 * kScale) != 0;
        if (!painted) usleep(10000);
    }
    EXPECT_TRUE(painted);
}

}  // namespace
