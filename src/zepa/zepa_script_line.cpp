// The touch-script line rules: `<ms> down X Y`, `<ms> move X Y`, `<ms> up [X [Y]]`,
// blank lines and `#` comments.
#include "zepa_script_line.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace zepa {
namespace {

constexpr char kBlanks[] = " \t";
// The line-end characters are here so that "100 up" followed by CR LF still yields the word "up".
constexpr char kWordEnds[] = " \t\r\n";

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

enum class Field { Missing, Number, OutOfRange };

// Reads a decimal number after blanks (with a sign when isSigned). Missing leaves text
// as it was; a number outside [lowest, highest] is OutOfRange, never wrapped.
Field readNumber(const char*& text, bool isSigned, long long lowest, long long highest, long long& value) {
    // Only spaces and tabs are skipped here, and a digit must follow, because strtoll by itself
    // would also skip line ends and accept a sign where isSigned forbids one.
    const char* start = text + std::strspn(text, kBlanks);
    const bool hasSign = isSigned && (*start == '-' || *start == '+');
    if (!isDigit(start[hasSign ? 1 : 0])) return Field::Missing;
    char* end = nullptr;
    // strtoll leaves errno alone on success, so an old ERANGE would make a good number look out of
    // range.
    errno = 0;
    const long long number = std::strtoll(start, &end, 10);
    // The text moves past the digits even for OutOfRange, but value then keeps what the caller put
    // in it.
    text = end;
    if (errno == ERANGE || number < lowest || number > highest) return Field::OutOfRange;
    value = number;
    return Field::Number;
}

// A coordinate of 40000 is refused here; cast straight to int16_t it would become -25536.
Field readCoordinate(const char*& text, long long& value) {
    return readNumber(text, true, INT16_MIN, INT16_MAX, value);
}

// The returned view points into the caller's line, so it is valid only as long as that buffer. It
// is empty when no word is left.
std::string_view readWord(const char*& text) {
    const char* start = text + std::strspn(text, kBlanks);
    const size_t length = std::strcspn(start, kWordEnds);
    text = start + length;
    return {start, length};
}

bool isIgnored(const char* line) {
    const char* start = line + std::strspn(line, kBlanks);
    return *start == '\0' || *start == '\n' || *start == '\r' || *start == '#';
}

}  // namespace

ScriptLine parseScriptLine(const char* line, int16_t previousX, int16_t previousY, bool previousDown) {
    ScriptLine result;
    if (isIgnored(line)) return result;
    // From here on each early return refuses the line; only the end of the function turns the
    // result into an Event.
    result.kind = ScriptLine::Kind::Error;
    // Checked after isIgnored, so that the limit does not touch comments and blank lines.
    if (std::strcspn(line, "\r\n") > kLongestEventLine) return result;
    const char* rest = line;
    long long ms = 0;
    if (readNumber(rest, false, 0, static_cast<long long>(kLatestScriptMs), ms) != Field::Number) return result;
    const std::string_view word = readWord(rest);
    // The previous position is the default that a missing coordinate keeps: after an event at (10,
    // 20), "1500 up 40" lifts the finger at (40, 20).
    long long x = previousX;
    long long y = previousY;
    const Field xField = readCoordinate(rest, x);
    const Field yField = xField == Field::Number ? readCoordinate(rest, y) : Field::Missing;
    if (xField == Field::OutOfRange || yField == Field::OutOfRange) return result;
    const bool hasY = yField == Field::Number;
    const bool isUp = word == "up";
    // Both coordinates are present, so any of the three verbs will do. A move keeps the finger as
    // it was, down or up. Without Y only "up" is accepted, and down keeps its default of false.
    if (hasY) {
        if (!isUp && word != "down" && word != "move") return result;
        result.down = word == "down" || (word == "move" && previousDown);
    } else if (!isUp) {
        return result;
    }
    result.kind = ScriptLine::Kind::Event;
    result.ms = static_cast<unsigned long long>(ms);
    result.x = static_cast<int16_t>(x);
    result.y = static_cast<int16_t>(y);
    return result;
}

std::string formatScriptLine(const ScriptLine& event, bool previousDown) {
    const char* word = event.down == previousDown ? "move" : (event.down ? "down" : "up");
    char line[64];
    // The longest result is 39 characters (20 digits of time, a four-letter verb, two coordinates
    // of six characters and three spaces), so it fits the buffer.
    std::snprintf(line, sizeof line, "%llu %s %d %d", event.ms, word, event.x, event.y);
    return line;
}

}  // namespace zepa
