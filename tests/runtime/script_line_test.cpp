// Touch-script lines one at a time: which lines are ignored, which are events
// and what they carry, which are errors.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "zepa_script_line.h"

namespace {

using Kind = zepa::ScriptLine::Kind;

// The finger state of the previous event line of a file.
struct Previous {
    // Passed to the parser as the position that a short up line falls back on: "250 up 7" after
    // (30, 40) is expected at (7, 40).
    int16_t x;
    int16_t y;
    // A move line carries no finger state of its own, so the parser needs this one to report it.
    bool down;
};

// The state before a file's first event line: a bare "200 up" then lands at (0, 0), and a first
// move is a hover.
constexpr Previous kFresh{0, 0, false};
// The two coordinates differ from each other and from zero, so a swapped or forgotten fallback
// shows up in the expected position.
constexpr Previous kDownAt30x40{30, 40, true};
// Differs from kDownAt30x40 only in the finger state, so the same move line under both shows that
// state alone being carried over.
constexpr Previous kUpAt30x40{30, 40, false};

// One script line, the state it is read in and the outcome. The last four fields count only for
// Kind::Event; the zeros in ignored and error rows are fillers that no check looks at.
struct LineCase {
    // Not owned: the text must outlive the case, as string literals and the namespace-level
    // kLongComment do.
    const char* line;
    Previous previous;
    Kind kind;
    unsigned long long ms;
    bool down;
    int16_t x;
    int16_t y;
};

// GoogleTest finds this by argument-dependent lookup and shows the script line in its messages;
// without it a failing case would be printed as raw bytes.
std::ostream& operator<<(std::ostream& out, const LineCase& c) { return out << '"' << c.line << '"'; }

// 5001 characters, far beyond the 255 allowed for an event line, to show that this limit does not
// apply to comments. A case keeps its c_str(), so the string has to stay alive and unchanged.
const std::string kLongComment = "#" + std::string(5000, 'c');

class ScriptLineTest : public testing::TestWithParam<LineCase> {};

// Each line is parsed on its own. The previous state comes from the case and not from an earlier
// call, so cases can be added, removed or reordered freely.
TEST_P(ScriptLineTest, ReadsTheLineByTheRules) {
    const LineCase& c = GetParam();
    const zepa::ScriptLine line = zepa::parseScriptLine(c.line, c.previous.x, c.previous.y, c.previous.down);
    // Fatal, because comparing the event fields means nothing once the kind is wrong.
    ASSERT_EQ(line.kind, c.kind);
    if (c.kind != Kind::Event) return;
    EXPECT_EQ(line.ms, c.ms);
    EXPECT_EQ(line.down, c.down);
    EXPECT_EQ(line.x, c.x);
    EXPECT_EQ(line.y, c.y);
}

// A carriage return counts as blank even without a line feed. A "#" after leading blanks still
// starts a comment, so the well-formed "100 down 1 2" behind it must not become an event.
INSTANTIATE_TEST_SUITE_P(
    IgnoredLines, ScriptLineTest,
    testing::Values(LineCase{"", kFresh, Kind::Ignored, 0, false, 0, 0},
                    LineCase{"\n", kFresh, Kind::Ignored, 0, false, 0, 0},
                    LineCase{"\r\n", kFresh, Kind::Ignored, 0, false, 0, 0},
                    LineCase{" \t \n", kFresh, Kind::Ignored, 0, false, 0, 0},
                    LineCase{"\t\r", kFresh, Kind::Ignored, 0, false, 0, 0},
                    LineCase{"# demo: plasma\n", kFresh, Kind::Ignored, 0, false, 0, 0},
                    LineCase{"  \t# 100 down 1 2\n", kFresh, Kind::Ignored, 0, false, 0, 0},
                    LineCase{"#", kFresh, Kind::Ignored, 0, false, 0, 0}));

// The numeric rows sit on the limits: 4294967296 is 2^32, one more than 32 bits hold,
// 9223372036854775807 is 2^63 - 1, and 32767 and -32768 are the ends of int16_t. In "250 up next"
// the word is no number, so it counts as trailing text and both coordinates come from the previous
// event.
INSTANTIATE_TEST_SUITE_P(
    EventLines, ScriptLineTest,
    testing::Values(
        LineCase{"0 down 10 20\n", kFresh, Kind::Event, 0, true, 10, 20},
        LineCase{"120 move 40 20\n", kDownAt30x40, Kind::Event, 120, true, 40, 20},
        // A move keeps the previous event's finger state: a first move is a hover.
        LineCase{"0 move 5 5\n", kFresh, Kind::Event, 0, false, 5, 5},
        LineCase{"120 move 40 20\n", kUpAt30x40, Kind::Event, 120, false, 40, 20},
        LineCase{"250 up 7 8\n", kDownAt30x40, Kind::Event, 250, false, 7, 8},
        // Short up lines take what they leave out from the previous event line.
        LineCase{"250 up\n", kDownAt30x40, Kind::Event, 250, false, 30, 40},
        LineCase{"250 up 7\n", kDownAt30x40, Kind::Event, 250, false, 7, 40},
        LineCase{"200 up\n", kFresh, Kind::Event, 200, false, 0, 0},
        LineCase{"250 up next\n", kDownAt30x40, Kind::Event, 250, false, 30, 40},
        // Whatever follows the fields is ignored, carriage returns included.
        LineCase{"100 down 1 2 # left corner\n", kFresh, Kind::Event, 100, true, 1, 2},
        LineCase{"100 down 1 2\r\n", kFresh, Kind::Event, 100, true, 1, 2},
        LineCase{"100 up 9 9 9 9\n", kFresh, Kind::Event, 100, false, 9, 9},
        LineCase{" \t 5 down 1 2", kFresh, Kind::Event, 5, true, 1, 2},
        // Coordinates are not clamped to any panel but fit 16 bits; times fit a signed 64-bit value.
        LineCase{"100 down -20 1000\n", kFresh, Kind::Event, 100, true, -20, 1000},
        LineCase{"4294967296 move 32767 -32768\n", kDownAt30x40, Kind::Event, 4294967296UL, true, 32767, -32768},
        LineCase{"9223372036854775807 down +5 -0\n", kFresh, Kind::Event, 9223372036854775807UL, true, 5, 0},
        // Comments and blank lines of any length; an event line of 255 characters.
        LineCase{kLongComment.c_str(), kFresh, Kind::Ignored, 0, false, 0, 0},
        LineCase{"1 up 2 3                                                                                "
                 "                                                                                        "
                 "                                                                               \n",
                 kFresh, Kind::Event, 1, false, 2, 3}));

// Several numbers are picked so that wrapping would give a believable value: 65636 is 65536 + 100
// and would become 100, and 18446744073709551621 is 2^64 + 5 and would become 5. A time takes no
// sign at all, although a coordinate may be written "+5". An up line may leave its coordinates
// out, but one that is present and too large is an error, not trailing text.
INSTANTIATE_TEST_SUITE_P(
    ErrorLines, ScriptLineTest,
    testing::Values(LineCase{"100 DOWN 10 20\n", kFresh, Kind::Error, 0, false, 0, 0},
                    LineCase{"100 Up\n", kFresh, Kind::Error, 0, false, 0, 0},
                    LineCase{"100 down 10\n", kFresh, Kind::Error, 0, false, 0, 0},
                    LineCase{"100 move 10\n", kFresh, Kind::Error, 0, false, 0, 0},
                    LineCase{"100 down\n", kFresh, Kind::Error, 0, false, 0, 0},
                    LineCase{"100 tap 1 2\n", kFresh, Kind::Error, 0, false, 0, 0},
                    LineCase{"100 up7\n", kFresh, Kind::Error, 0, false, 0, 0},
                    LineCase{"100 downdowndowndowndown 1 2\n", kFresh, Kind::Error, 0, false, 0, 0},
                    LineCase{"100\n", kFresh, Kind::Error, 0, false, 0, 0},
                    LineCase{"down 1 2\n", kFresh, Kind::Error, 0, false, 0, 0},
                    LineCase{"x\n", kFresh, Kind::Error, 0, false, 0, 0},
                    LineCase{"; 100 down 1 2\n", kFresh, Kind::Error, 0, false, 0, 0},
                    // Numbers that do not fit are errors, never wrapped or clamped.
                    LineCase{"100 down 65636 120\n", kFresh, Kind::Error, 0, false, 0, 0},
                    LineCase{"100 down 1 32768\n", kFresh, Kind::Error, 0, false, 0, 0},
                    LineCase{"100 move -32769 1\n", kFresh, Kind::Error, 0, false, 0, 0},
                    LineCase{"100 up 99999999999999999999\n", kFresh, Kind::Error, 0, false, 0, 0},
                    LineCase{"-5 down 10 10\n", kFresh, Kind::Error, 0, false, 0, 0},
                    LineCase{"+5 down 10 10\n", kFresh, Kind::Error, 0, false, 0, 0},
                    LineCase{"9223372036854775808 down 1 1\n", kFresh, Kind::Error, 0, false, 0, 0},
                    LineCase{"18446744073709551621 up\n", kFresh, Kind::Error, 0, false, 0, 0},
                    // An event line of 256 characters.
                    LineCase{"1 up 2 3                                                                                "
                             "                                                                                        "
                             "                                                                                \n",
                             kFresh, Kind::Error, 0, false, 0, 0}));

// What a recorder writes is read back as the same event, after any previous finger state.
TEST(ScriptLineFormatTest, ReadsBackAsTheSameEvent) {
    // Between them the events cover both finger states, the earliest and the latest time, and both
    // ends of the coordinate range.
    const zepa::ScriptLine events[] = {{Kind::Event, 0, true, 10, 20},
                                       {Kind::Event, 120, false, -32768, 32767},
                                       {Kind::Event, zepa::kLatestScriptMs, true, 0, -1}};
    for (const zepa::ScriptLine& event : events) {
        // Nine round trips in all. The previous position varies too, which shows that the written
        // text always carries both coordinates and never leans on the fallback.
        for (const Previous& previous : {kFresh, kDownAt30x40, kUpAt30x40}) {
            // Writer and reader must be given the same previous finger state, since the word
            // depends on it. The second event becomes "120 move -32768 32767" after kFresh but
            // "120 up -32768 32767" after kDownAt30x40; read with the wrong state, the move would
            // come back as a press.
            const std::string text = zepa::formatScriptLine(event, previous.down);
            const zepa::ScriptLine read = zepa::parseScriptLine(text.c_str(), previous.x, previous.y, previous.down);
            EXPECT_EQ(read.kind, Kind::Event) << text;
            EXPECT_EQ(read.ms, event.ms) << text;
            EXPECT_EQ(read.down, event.down) << text;
            EXPECT_EQ(read.x, event.x) << text;
            EXPECT_EQ(read.y, event.y) << text;
        }
    }
}

// The four combinations of old and new finger state: a change gives "down" or "up", no change
// gives "move" whether the finger is pressed or not. The text ends without a line feed, so whoever
// writes it to a file has to add one.
TEST(ScriptLineFormatTest, NamesTheChangeOfTheFinger) {
    EXPECT_EQ(zepa::formatScriptLine({Kind::Event, 5, true, 1, 2}, false), "5 down 1 2");
    EXPECT_EQ(zepa::formatScriptLine({Kind::Event, 6, true, 3, 4}, true), "6 move 3 4");
    EXPECT_EQ(zepa::formatScriptLine({Kind::Event, 7, false, 3, 4}, true), "7 up 3 4");
    EXPECT_EQ(zepa::formatScriptLine({Kind::Event, 8, false, -5, 6}, false), "8 move -5 6");
}

}  // namespace
