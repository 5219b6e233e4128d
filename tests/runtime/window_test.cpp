// Built programs in a real window on a private X server: title and size, what
// the window shows, the mouse as the finger, keys, S-key screenshots, Esc, the
// close button, dropped files and the window hook.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "echo_pattern.h"
#include "process.h"
#include "temp_dir.h"
#include "windowed_run.h"
#include "x_session.h"

namespace {

using Args = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

constexpr int kPatienceMs = 10000;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;


// The renderer widens RGB565 to 8 bits per channel in its own way (63 may
// become 254): equal within a few steps per channel.
bool near(uint32_t seen, uint32_t colour) {
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((seen >> shift) & 0xFF);
        const int b = static_cast<int>((colour >> shift) & 0xFF);
        if (std::abs(a - b) > 4) return false;
    }
    return true;
}

// A sketch program whose window is on the test's display.
class WindowedProgram {
public:
    WindowedProgram(const std::string& display, const std::string& program, const Args& args,
                    const zt::RunOptions& extra = {})
        : display_(display), child_(program, args, zt::windowedRunOptions(display, extra)), x_(display) {
        // SDL may replace its first window while it sets up the renderer; the
        // window is final once the sketch's setup() is over.
        if (child_.waitForOutput("ready\n", kPatienceMs)) window_ = zt::findWindow(display, "^ZEPA ", kPatienceMs);
    }

    unsigned long window() const { return window_; }
    zt::XClient& x() { return x_; }
    zt::ChildProcess& child() { return child_; }

    void xdotool(const Args& args) {
        const zt::XdotoolResult result = zt::xdotool(display_, args);
        EXPECT_EQ(result.status, 0) << "xdotool failed for " << args.front();
    }
    void moveInWindow(int x, int y) {
        xdotool({"mousemove", "--window", std::to_string(window_), std::to_string(x), std::to_string(y)});
    }
    void moveOnScreen(int x, int y) { xdotool({"mousemove", std::to_string(x), std::to_string(y)}); }
    void keys(const Args& names) { xdotool(keyCommand(names)); }
    // A key that ends the program: xdotool then fails to send its release.
    void finalKey(const std::string& name) { zt::xdotool(display_, keyCommand({name})); }

    // The next complete line of standard output that starts with prefix ("" on timeout).
    std::string nextLine(const std::string& prefix) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(kPatienceMs);
        while (Clock::now() < deadline) {
            const bool alive = child_.running();
            const std::string& out = child_.out();
            for (size_t end = out.find('\n', read_); end != std::string::npos; end = out.find('\n', read_)) {
                const std::string line = out.substr(read_, end - read_);
                read_ = end + 1;
                if (line.rfind(prefix, 0) == 0) return line;
            }
            if (!alive) return "";
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return "";
    }

    // Reads lines up to this one; false when it never comes.
    bool skipTo(const std::string& line) {
        for (std::string next = nextLine(""); !next.empty(); next = nextLine("")) {
            if (next == line) return true;
        }
        return false;
    }

    // Whether the window shows colour at (x, y), waiting for it to be presented.
    bool shows(int x, int y, uint32_t colour) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(kPatienceMs);
        while (!near(x_.pixel(window_, x, y), colour)) {
            if (Clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    // The colour at (x, y) now, for messages.
    std::string colourAt(int x, int y) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%06X", x_.pixel(window_, x, y));
        return text;
    }

private:
    Args keyCommand(const Args& names) const {
        Args args{"key", "--window", std::to_string(window_)};
        args.insert(args.end(), names.begin(), names.end());
        return args;
    }

    std::string display_;
    zt::ChildProcess child_;
    zt::XClient x_;
    unsigned long window_ = 0;
    size_t read_ = 0;
};

class WindowTest : public testing::Test {
protected:
    static void SetUpTestSuite() { server = new zt::XServer; }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(server->running()) << server->failure(); }

    static const std::string& display() { return server->display(); }
    static inline zt::XServer* server = nullptr;
};

struct SizeCase {
    Args args;
    int scale;
};

std::ostream& operator<<(std::ostream& out, const SizeCase& c) {
    for (const auto& arg : c.args) out << arg << ' ';
    return out;
}

class WindowSizeTest : public WindowTest, public testing::WithParamInterface<SizeCase> {};

TEST_P(WindowSizeTest, ShowsThePanelScaledAndClosesWithStatusZero) {
    WindowedProgram echo(display(), ZEPA_ECHO, GetParam().args);
    ASSERT_NE(echo.window(), 0u) << echo.child().err();
    const int s = GetParam().scale;
    EXPECT_EQ(echo.x().title(echo.window()), "ZEPA 320x240 ILI9341");
    const zt::WindowGeometry geometry = echo.x().geometry(echo.window());
    EXPECT_EQ(geometry.width, 320 * s);
    EXPECT_EQ(geometry.height, 240 * s);

    // Each panel pixel becomes an s x s block: the quadrants meet exactly at 160 * s.
    const std::vector<std::tuple<int, int, uint32_t>> samples = {
        {80 * s, 60 * s, kRed},          {240 * s, 60 * s, kGreen},         {80 * s, 180 * s, kBlue},
        {160 * s - 1, 120 * s - 1, kRed}, {160 * s, 120 * s - 1, kGreen}, {160 * s - 1, 120 * s, kBlue}};
    for (const auto& [x, y, colour] : samples) {
        EXPECT_TRUE(echo.shows(x, y, colour)) << "(" << x << ", " << y << ") is " << echo.colourAt(x, y);
    }

    echo.x().requestClose(echo.window());
    const zt::RunResult run = echo.child().wait(kPatienceMs);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(run.timedOut);
}

INSTANTIATE_TEST_SUITE_P(Scales, WindowSizeTest,
                         testing::Values(SizeCase{{}, 2}, SizeCase{{"--scale", "3"}, 3}, SizeCase{{"--scale", "0"}, 1},
                                         SizeCase{{"--scale", "-3"}, 1},
                                         // The 1280x1024 screen takes scale 4 at most, on both sides.
                                         SizeCase{{"--scale", "5"}, 4}, SizeCase{{"--scale", "99999"}, 4},
                                         SizeCase{{"--scale", "1", "--scale", "3"}, 3}),
                         [](const testing::TestParamInfo<SizeCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(WindowTest, ALoweredScaleFitsEachPanelSizeAndIsReportedOnce) {
    // 240x320 fits the 1280x1024 screen at scale 3, the rotated 320x240 at scale 4.
    WindowedProgram probe(display(), ZEPA_PROBE, {"--scale", "99999", "attach:A:240x320", "attach:A:320x240"});
    ASSERT_NE(probe.window(), 0u) << probe.child().err();
    // The resize of the rotation reaches the server in its own time.
    zt::WindowGeometry geometry = probe.x().geometry(probe.window());
    for (const auto deadline = Clock::now() + std::chrono::milliseconds(kPatienceMs);
         geometry.width != 1280 && Clock::now() < deadline; geometry = probe.x().geometry(probe.window())) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(geometry.width, 1280);
    EXPECT_EQ(geometry.height, 960);
    probe.x().requestClose(probe.window());
    const zt::RunResult run = probe.child().wait(kPatienceMs);
    EXPECT_EQ(run.err, "zepa: scale 99999 does not fit the screen; using scale 3\n");
}

TEST_F(WindowTest, AnExposedWindowIsRedrawn) {
    // The echo sketch draws once, in setup(): only the runtime can redraw it.
    WindowedProgram echo(display(), ZEPA_ECHO, {});
    ASSERT_NE(echo.window(), 0u) << echo.child().err();
    ASSERT_TRUE(echo.shows(160, 120, kRed)) << echo.colourAt(160, 120);
    echo.x().paint(echo.window(), 0xFFFFFF);
    ASSERT_TRUE(near(echo.x().pixel(echo.window(), 160, 120), 0xFFFFFF)) << echo.colourAt(160, 120);
    echo.x().expose(echo.window());
    EXPECT_TRUE(echo.shows(160, 120, kRed)) << echo.colourAt(160, 120);
    EXPECT_TRUE(echo.shows(160, 360, kBlue)) << echo.colourAt(160, 360);
}

TEST_F(WindowTest, TheLeftButtonIsTheFingerClampedToThePanel) {
    WindowedProgram echo(display(), ZEPA_ECHO, {});
    ASSERT_NE(echo.window(), 0u) << echo.child().err();
    const zt::WindowGeometry at = echo.x().geometry(echo.window());

    // Window pixels are halved to panel pixels at the default scale 2. The
    // pointer may have been over the window when it appeared: start afresh.
    echo.moveInWindow(20, 20);
    ASSERT_TRUE(echo.skipTo("pointer up 10 10"));
    echo.moveInWindow(100, 100);
    EXPECT_EQ(echo.nextLine("pointer"), "pointer up 50 50");
    echo.xdotool({"mousedown", "1"});
    EXPECT_EQ(echo.nextLine("pointer"), "pointer down 50 50");
    echo.moveInWindow(300, 200);
    EXPECT_EQ(echo.nextLine("pointer"), "pointer down 150 100");
    echo.moveOnScreen(at.x - 40, at.y + 200);
    EXPECT_EQ(echo.nextLine("pointer"), "pointer down 0 100");
    echo.moveOnScreen(at.x + at.width + 40, at.y + 200);
    EXPECT_EQ(echo.nextLine("pointer"), "pointer down 319 100");
    echo.moveOnScreen(at.x + 200, at.y + at.height + 40);
    EXPECT_EQ(echo.nextLine("pointer"), "pointer down 100 239");
    echo.moveOnScreen(at.x + 200, at.y - 40);
    EXPECT_EQ(echo.nextLine("pointer"), "pointer down 100 0");
    echo.xdotool({"mouseup", "1"});
    EXPECT_EQ(echo.nextLine("pointer"), "pointer up 100 0");
    echo.moveInWindow(200, 300);
    EXPECT_EQ(echo.nextLine("pointer"), "pointer up 100 150");

    // Other buttons change nothing; the key after them shows they were handled.
    echo.xdotool({"mousedown", "3"});
    echo.xdotool({"mousedown", "2"});
    echo.xdotool({"mouseup", "2"});
    echo.xdotool({"mouseup", "3"});
    echo.keys({"x"});
    EXPECT_EQ(echo.nextLine(""), "key 120");
}

TEST_F(WindowTest, KeysAreQueuedAndSSavesNumberedScreenshotsBesideEarlierOnes) {
    zt::TempDir folder;
    // An earlier session's pictures are never overwritten: their numbers are skipped.
    for (const char* earlier : {"zepa-000.bmp", "zepa-002.bmp"}) zt::writeFile(folder.file(earlier), "earlier");
    zt::RunOptions options;
    options.cwd = folder.path();
    const std::string exitShot = folder.file("exit.bmp");
    WindowedProgram echo(display(), ZEPA_ECHO, {"--screenshot", exitShot}, options);
    ASSERT_NE(echo.window(), 0u) << echo.child().err();
    ASSERT_TRUE(echo.shows(80, 60, kRed));

    const std::vector<std::pair<Args, std::string>> presses = {
        {{"a"}, "key 97"},          {{"ctrl+a"}, "key 97"},     {{"Return"}, "key 13"},
        {{"BackSpace"}, "key 8"},   {{"Tab"}, "key 9"},         {{"Delete"}, "key 127"},
        {{"space"}, "key 32"},      {{"1"}, "key 49"},          {{"shift+s"}, "key 115"},
        {{"s"}, "key 115"},
        // Keys above 127 and command (GUI) combinations are not queued.
        {{"Left", "F1", "KP_Enter", "super+s", "super+a", "x"}, "key 120"},
    };
    for (const auto& [names, line] : presses) {
        echo.keys(names);
        EXPECT_EQ(echo.nextLine("key"), line) << "after " << names.front();
    }
    EXPECT_NE(echo.child().err().find("zepa: saved zepa-001.bmp\nzepa: saved zepa-003.bmp\n"), std::string::npos)
        << echo.child().err();
    zt::expectEchoPattern(folder.file("zepa-001.bmp"));
    zt::expectEchoPattern(folder.file("zepa-003.bmp"));
    EXPECT_EQ(zt::readFile(folder.file("zepa-000.bmp")), "earlier");
    EXPECT_EQ(zt::readFile(folder.file("zepa-002.bmp")), "earlier");
    EXPECT_FALSE(zt::fileExists(folder.file("zepa-004.bmp")));

    // Esc with a modifier still quits, after writing the exit screenshot.
    echo.finalKey("shift+Escape");
    const zt::RunResult run = echo.child().wait(kPatienceMs);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.timedOut);
    EXPECT_NE(run.err.find("zepa: saved " + exitShot + "\n"), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("key 27"), std::string::npos);
    zt::expectEchoPattern(exitShot);
}

TEST_F(WindowTest, DroppedFilesReachTheOpenedFileQueueInOrder) {
    // A real XDND drop of two files, as a file manager does it.
    zt::TempDir folder;
    const std::string first = folder.file("dropped one.zepatouch");
    const std::string second = folder.file("100%-firmware.bin");
    zt::writeFile(first, "0 down 1 1\n");
    zt::writeFile(second, "x");
    WindowedProgram echo(display(), ZEPA_ECHO, {"queued-first.txt"});
    ASSERT_NE(echo.window(), 0u) << echo.child().err();
    EXPECT_EQ(echo.nextLine("setup file"), "setup file queued-first.txt");

    EXPECT_TRUE(echo.x().dropFiles(echo.window(), {first, second}));
    EXPECT_EQ(echo.nextLine("loop file"), "loop file " + first);
    EXPECT_EQ(echo.nextLine("loop file"), "loop file " + second);

    echo.finalKey("Escape");
    const zt::RunResult run = echo.child().wait(kPatienceMs);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.timedOut);
}

struct AttachCase {
    const char* name;
    Args commands;
    std::string title;
    int width;
    int height;
    std::string out;  // what the probe reports before it is ready
};

std::ostream& operator<<(std::ostream& out, const AttachCase& c) { return out << c.name; }

class WindowAttachTest : public WindowTest, public testing::WithParamInterface<AttachCase> {};

TEST_P(WindowAttachTest, TitleSizeAndTheWindowHook) {
    const AttachCase& c = GetParam();
    WindowedProgram probe(display(), ZEPA_PROBE, c.commands);
    ASSERT_NE(probe.window(), 0u) << probe.child().err();
    ASSERT_TRUE(probe.child().waitForOutput("ready\n")) << probe.child().err();
    const std::string& out = probe.child().out();
    EXPECT_EQ(out.substr(0, out.find("ready\n")), c.out);
    EXPECT_EQ(probe.x().title(probe.window()), c.title);
    const zt::WindowGeometry geometry = probe.x().geometry(probe.window());
    EXPECT_EQ(geometry.width, c.width);
    EXPECT_EQ(geometry.height, c.height);
    probe.x().requestClose(probe.window());
    EXPECT_EQ(probe.child().wait(kPatienceMs).status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, WindowAttachTest,
    testing::Values(
        // The hook runs once, at the first attach; a rotation resizes the window
        // and keeps its title.
        AttachCase{"HookBeforeTheFirstAttach",
                   {"hook", "attach:A:240x320", "attach:B:320x240"},
                   "ZEPA 240x320 A",
                   640,
                   480,
                   "file opened attach:A:240x320\nwindow created\nfile opened attach:B:320x240\n"},
        AttachCase{"HookInstalledAfterTheFirstAttach",
                   {"attach:A:320x240", "hook", "attach:A:320x240", "attach:A:320x240"},
                   "ZEPA 320x240 A",
                   640,
                   480,
                   "file opened attach:A:320x240\nwindow created\nfile opened attach:A:320x240\n"},
        AttachCase{"NullName", {"attach:-:320x240"}, "ZEPA 320x240 panel", 640, 480, ""},
        AttachCase{"LargerBoard", {"attach:ST7796:480x320"}, "ZEPA 480x320 ST7796", 960, 640, ""}),
    [](const testing::TestParamInfo<AttachCase>& info) { return std::string(info.param.name); });

TEST_F(WindowTest, ARotationShowsTheNewPanelSize) {
    WindowedProgram probe(display(), ZEPA_PROBE, {"attach:A:240x320", "attach:A:320x240", "fill:F800"});
    ASSERT_NE(probe.window(), 0u) << probe.child().err();
    // Letterboxed at the old 240x320 size, these corners would stay black.
    EXPECT_TRUE(probe.shows(2, 2, kRed)) << probe.colourAt(2, 2);
    EXPECT_TRUE(probe.shows(637, 477, kRed)) << probe.colourAt(637, 477);
}

struct HeadlessCase {
    const char* name;
    Args env;
    Args args;
};

std::ostream& operator<<(std::ostream& out, const HeadlessCase& c) { return out << c.name; }

class HeadlessTest : public WindowTest, public testing::WithParamInterface<HeadlessCase> {};

TEST_P(HeadlessTest, OpensNoWindow) {
    zt::TempDir folder;
    zt::writeFile(folder.file("touch.txt"), "0 down 1 2\n");
    zt::RunOptions options;
    options.env = GetParam().env;
    options.env.push_back("DISPLAY=" + display());
    Args args = GetParam().args;
    args.insert(args.end(), {"--input", folder.file("touch.txt")});
    zt::ChildProcess echo(ZEPA_ECHO, args, options);
    // By the first loop() the panel has been attached, and a window would exist.
    ASSERT_TRUE(echo.waitForOutput("pointer down 1 2\n")) << echo.err();
    EXPECT_EQ(zt::xdotool(display(), {"search", "--name", "ZEPA"}).out, "");
    EXPECT_EQ(echo.err(), "");
}

INSTANTIATE_TEST_SUITE_P(Switches, HeadlessTest,
                         testing::Values(HeadlessCase{"EmptyEnvironmentVariable", {"ZEPA_HEADLESS="}, {}},
                                         HeadlessCase{"EnvironmentVariableZero", {"ZEPA_HEADLESS=0"}, {}},
                                         HeadlessCase{"Option", {}, {"--headless"}}),
                         [](const testing::TestParamInfo<HeadlessCase>& info) { return std::string(info.param.name); });

}  // namespace
