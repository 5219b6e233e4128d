// Touch scripts loaded with zepa::playTouchScript and replayed by the service
// pump, in a runtime started headless. Waits are bounded and only ever check
// that an event is not applied before it is due, never how soon after.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Arduino.h"
#include "capture_stream.h"
#include "process.h"
#include "temp_dir.h"
#include "zepa.h"

namespace zepa {

bool operator==(const PointerState& a, const PointerState& b) { return a.down == b.down && a.x == b.x && a.y == b.y; }

std::ostream& operator<<(std::ostream& out, const PointerState& p) {
    return out << (p.down ? "down" : "up") << " (" << p.x << ", " << p.y << ")";
}

}  // namespace zepa

namespace {

constexpr int kPatienceMs = 5000;
// Enough passes, each with a read of the finger, for every case to play out.
constexpr int kPassesForAnyCase = 12;

constexpr zepa::PointerState kParked{false, 500, 500};
constexpr zepa::PointerState kFirstStep{true, 1, 1};
constexpr zepa::PointerState kSecondStep{true, 9, 9};
constexpr unsigned long kSecondStepMs = 40;

class TouchScriptTest : public testing::Test {
protected:
    std::string script(const std::string& name, const std::string& contents) {
        const std::string path = folder_.file(name);
        zt::writeFile(path, contents);
        return path;
    }

    const std::string& folder() const { return folder_.path(); }

    bool play(const std::string& path) { return zepa::playTouchScript(path.c_str()); }

    // Puts the finger at a known place that no script below uses.
    void park() {
        ASSERT_TRUE(play(script("park.txt", "0 up 500 500\n")));
        playDueEvents();
        ASSERT_EQ(zepa::pointer(), kParked);
    }

    // Plays a script of two steps, kSecondStepMs apart, and services its first
    // step; the time of the call.
    unsigned long startTwoStepScript() {
        park();
        const unsigned long called = millis();
        EXPECT_TRUE(play(script("two-steps.txt", "0 down 1 1\n" + std::to_string(kSecondStepMs) + " down 9 9\n")));
        playDueEvents();
        EXPECT_EQ(zepa::pointer(), kFirstStep);
        return called;
    }

    // Services as a polling sketch would, reading the finger after each pass, until the due
    // events have all been applied (a press or a release waits until the one before was read).
    static void playDueEvents() {
        for (int pass = 0; pass < kPassesForAnyCase; ++pass) {
            zepa::service();
            zepa::pointer();
        }
    }

    // Services until the finger is in `wanted`; the millis() seen right after, or 0 on timeout.
    static unsigned long serviceUntil(const zepa::PointerState& wanted) {
        const unsigned long deadline = millis() + kPatienceMs;
        while (millis() < deadline) {
            zepa::service();
            if (zepa::pointer() == wanted) return millis();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return 0;
    }

    // Services until millis() has reached `until`, then once more.
    static void serviceUntilTime(unsigned long until) {
        while (millis() < until) {
            zepa::service();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        zepa::service();
    }

private:
    zt::TempDir folder_;
};

TEST_F(TouchScriptTest, TimesCountFromTheCall) {
    park();
    serviceUntilTime(millis() + 30);  // so that a time counted from program start would already be due
    const unsigned long called = millis();
    ASSERT_TRUE(play(script("tap.txt", "20 down 7 8\n")));
    const unsigned long applied = serviceUntil({true, 7, 8});
    ASSERT_NE(applied, 0u);
    EXPECT_GE(applied, called + 20);
}

TEST_F(TouchScriptTest, AnEventWaitsForEveryEventAboveIt) {
    park();
    const unsigned long called = millis();
    ASSERT_TRUE(play(script("order.txt", "60 down 1 1\n10 down 2 2\n")));
    std::vector<zepa::PointerState> seen;
    unsigned long changedAt = 0;
    while (millis() < called + kPatienceMs && !(zepa::pointer() == zepa::PointerState{true, 2, 2})) {
        zepa::service();
        if (!(zepa::pointer() == (seen.empty() ? kParked : seen.back()))) {
            seen.push_back(zepa::pointer());
            changedAt = millis();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Both follow in file order once the first is due; the press has a pass of its own.
    EXPECT_EQ(seen, (std::vector<zepa::PointerState>{{true, 1, 1}, {true, 2, 2}}));
    EXPECT_GE(changedAt, called + 60);
}

TEST_F(TouchScriptTest, APressAndItsReleaseDueInOnePassAreBothSeen) {
    park();
    ASSERT_TRUE(play(script("tap.txt", "0 down 80 72\n0 up\n")));
    zepa::service();
    EXPECT_EQ(zepa::pointer(), (zepa::PointerState{true, 80, 72}));
    for (int pass = 0; pass < kPassesForAnyCase && zepa::pointer().down; ++pass) zepa::service();
    EXPECT_EQ(zepa::pointer(), (zepa::PointerState{false, 80, 72}));
}

TEST_F(TouchScriptTest, AReleaseWaitsUntilTheSketchHasSampledThePress) {
    park();
    ASSERT_TRUE(play(script("tap.txt", "0 down 3 3\n0 move 4 4\n0 up\n")));
    // Moves while the finger stays down do not wait; the release waits for four reads.
    for (int pass = 0; pass < 3; ++pass) zepa::service();
    for (int read = 0; read < 3; ++read) EXPECT_EQ(zepa::pointer(), (zepa::PointerState{true, 4, 4}));
    zepa::service();
    EXPECT_EQ(zepa::pointer(), (zepa::PointerState{true, 4, 4}));
    zepa::service();
    EXPECT_EQ(zepa::pointer(), (zepa::PointerState{false, 4, 4}));
}

TEST_F(TouchScriptTest, AReleaseTheScriptPutsLaterFollowsOnceThePressWasReadAndHasLasted) {
    park();
    ASSERT_TRUE(play(script("tap.txt", "0 down 5 5\n60 up\n")));
    zepa::service();
    ASSERT_EQ(zepa::pointer(), (zepa::PointerState{true, 5, 5}));
    // One read, far from a whole sample: the release waits for the 60 ms from that read.
    const unsigned long read = millis();
    serviceUntilTime(read + 60);
    EXPECT_EQ(zepa::pointer(), (zepa::PointerState{false, 5, 5}));
}

TEST_F(TouchScriptTest, TheFirstChangeOfANewScriptIsNotHeld) {
    park();
    ASSERT_TRUE(play(script("press.txt", "0 down 5 5\n")));
    zepa::service();
    ASSERT_EQ(zepa::pointer(), (zepa::PointerState{true, 5, 5}));
    ASSERT_TRUE(play(script("lift.txt", "0 up 5 5\n")));
    zepa::service();
    EXPECT_EQ(zepa::pointer(), (zepa::PointerState{false, 5, 5}));
}

struct FinalStateCase {
    const char* name;
    std::string contents;
    zepa::PointerState finger;
};

std::ostream& operator<<(std::ostream& out, const FinalStateCase& c) { return out << c.name; }

class TouchScriptFinalStateTest : public TouchScriptTest, public testing::WithParamInterface<FinalStateCase> {};

TEST_P(TouchScriptFinalStateTest, TheLastDueEventStays) {
    park();
    ASSERT_TRUE(play(script("final.txt", GetParam().contents)));
    playDueEvents();
    EXPECT_EQ(zepa::pointer(), GetParam().finger);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, TouchScriptFinalStateTest,
    testing::Values(
        FinalStateCase{"Tap", "# tap\n0 down 10 20\n0 move 40 20\n0 up\n", {false, 40, 20}},
        FinalStateCase{"UpTakesBothCoordinatesOfTheMove", "0 move 30 40\n# between\n\n0 up\n", {false, 30, 40}},
        FinalStateCase{"UpTakesTheYOfTheMove", "0 move 30 40\n0 up 7\n", {false, 7, 40}},
        FinalStateCase{"MoveStaysDown", "0 down 30 40\n0 move 1 2\n", {true, 1, 2}},
        FinalStateCase{"FirstMoveIsAHover", "0 move 5 5\n", {false, 5, 5}},
        FinalStateCase{"EndingDownStaysDown", "0 down 3 3\n", {true, 3, 3}},
        FinalStateCase{"CoordinatesAreNotClamped", "0 down -20 1000\n", {true, -20, 1000}},
        FinalStateCase{"WindowsLineEnds", "0 down 1 2\r\n\r\n0 move 3 4 # drag\r\n", {true, 3, 4}},
        // Comments and blank lines may be of any length; what follows them is a line of its own.
        FinalStateCase{"LongComment", "#" + std::string(300, 'c') + "0 down 9 9\n0 down 1 2\n", {true, 1, 2}},
        FinalStateCase{"LongBlankLine", std::string(70000, ' ') + "\n0 down 1 2\n", {true, 1, 2}}),
    [](const testing::TestParamInfo<FinalStateCase>& info) { return std::string(info.param.name); });

TEST_F(TouchScriptTest, ANewScriptReplacesAHalfPlayedOne) {
    const unsigned long called = startTwoStepScript();
    ASSERT_TRUE(play(script("second.txt", "0 down 5 5\n")));
    serviceUntilTime(called + kSecondStepMs + 10);
    EXPECT_EQ(zepa::pointer(), (zepa::PointerState{true, 5, 5}));
}

TEST_F(TouchScriptTest, AnEmptyScriptStopsThePreviousOne) {
    for (const char* contents : {"", "# only a comment\n\n  \t\n"}) {
        SCOPED_TRACE(contents);
        const unsigned long called = startTwoStepScript();
        ASSERT_TRUE(play(script("empty.txt", contents)));
        serviceUntilTime(called + kSecondStepMs + 10);
        EXPECT_EQ(zepa::pointer(), kFirstStep);
    }
}

TEST_F(TouchScriptTest, AFailedLoadKeepsTheScriptPlaying) {
    const unsigned long called = startTwoStepScript();
    {
        zt::CaptureStream err(stderr);
        EXPECT_FALSE(play(script("bad.txt", "0 down 2 2\n0 tap 2 2\n")));
        EXPECT_FALSE(play(folder() + "/missing.txt"));
        EXPECT_FALSE(play(folder()));
    }
    const unsigned long applied = serviceUntil(kSecondStep);
    ASSERT_NE(applied, 0u) << "the playing script must go on";
    EXPECT_GE(applied, called + kSecondStepMs);
}

struct ErrorCase {
    const char* name;
    std::string contents;
    int line;
};

std::ostream& operator<<(std::ostream& out, const ErrorCase& c) { return out << c.name; }

class TouchScriptErrorTest : public TouchScriptTest, public testing::WithParamInterface<ErrorCase> {};

TEST_P(TouchScriptErrorTest, NamesTheFileAndTheFirstBadLine) {
    const std::string path = script("bad.zepatouch", GetParam().contents);
    zt::CaptureStream err(stderr);
    EXPECT_FALSE(play(path));
    EXPECT_EQ(err.text(), "zepa: " + path + ":" + std::to_string(GetParam().line) +
                              ": expected '<ms> down|move X Y' or '<ms> up'\n");
}

// A line is a line whatever its length; an event line may be 255 characters long.
const std::string kComment255 = "#" + std::string(254, 'c') + "\n";
const std::string kEvent255 = "0 down 1 1" + std::string(245, ' ') + "\n";
const std::string kEvent256 = "0 down 1 1" + std::string(246, ' ') + "\n";

INSTANTIATE_TEST_SUITE_P(
    Scripts, TouchScriptErrorTest,
    testing::Values(ErrorCase{"UpperCaseWord", "100 DOWN 10 20\n", 1},
                    ErrorCase{"MissingY", "100 down 10\n", 1},
                    ErrorCase{"CommentsAndBlanksCount", "# demo: life\n\n  \n0 down 1 1\n100 down 10\n", 5},
                    ErrorCase{"OnlyTheFirstIsReported", "0 down 1 1\nbad\nworse\n", 2},
                    ErrorCase{"CarriageReturnLines", "0 down 1 1\r\n\r\nx\r\n", 3},
                    ErrorCase{"LongCommentIsOneLine", kComment255 + kComment255 + "bad\n", 3},
                    ErrorCase{"TailOfALongCommentIsNoEvent", "#" + std::string(300, 'c') + "500 down 10 10\nx\n", 2},
                    ErrorCase{"LongerEventLine", kEvent255 + kEvent256, 2},
                    ErrorCase{"CoordinateBeyond16Bits", "100 down 65636 120\n", 1},
                    ErrorCase{"NegativeTime", "0 down 1 1\n-5 down 10 10\n", 2},
                    ErrorCase{"TimeBeyond64Bits", "18446744073709551616 down 1 1\n", 1},
                    ErrorCase{"UpAtACoordinateBeyond16Bits", "0 up -32769\n", 1},
                    ErrorCase{"NoLineFeedAtTheEnd", "0 down 1 1\n0 up 1 1 1\n7", 3}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

struct UnreadableCase {
    const char* name;
    std::string (*make)(const std::string& folder);  // creates the file, returns its path
};

std::ostream& operator<<(std::ostream& out, const UnreadableCase& c) { return out << c.name; }

class UnreadableScriptTest : public TouchScriptTest, public testing::WithParamInterface<UnreadableCase> {};

// Only regular files are read: nothing waits for a FIFO's writer or reads an endless device.
TEST_P(UnreadableScriptTest, IsReportedAsNotOpened) {
    const std::string path = GetParam().make(folder());
    zt::CaptureStream err(stderr);
    EXPECT_FALSE(play(path));
    EXPECT_EQ(err.text(), "zepa: cannot open input script " + path + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Paths, UnreadableScriptTest,
    testing::Values(UnreadableCase{"MissingFile", [](const std::string& folder) { return folder + "/missing.txt"; }},
                    UnreadableCase{"Folder", [](const std::string& folder) { return folder; }},
                    UnreadableCase{"Fifo",
                                   [](const std::string& folder) {
                                       mkfifo((folder + "/pipe.txt").c_str(), 0600);
                                       return folder + "/pipe.txt";
                                   }},
                    UnreadableCase{"LinkToADevice",
                                   [](const std::string& folder) {
                                       symlink("/dev/zero", (folder + "/zero.txt").c_str());
                                       return folder + "/zero.txt";
                                   }},
                    UnreadableCase{"Device", [](const std::string&) { return std::string("/dev/null"); }}),
    [](const testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

TEST_F(TouchScriptTest, ScriptsUpTo16MiBLoadAndLargerOnesAreRefused) {
    constexpr long long kLimit = 16LL * 1024 * 1024;
    const std::string path = script("big.txt", "0 down 6 6\n#");
    ASSERT_EQ(truncate(path.c_str(), kLimit), 0);
    EXPECT_TRUE(play(path));
    ASSERT_EQ(truncate(path.c_str(), kLimit + 1), 0);
    zt::CaptureStream err(stderr);
    EXPECT_FALSE(play(path));
    EXPECT_EQ(err.text(), "zepa: input script " + path + " is larger than 16 MiB\n");
}

}  // namespace
