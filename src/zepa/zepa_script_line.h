// The touch-script line rules, in one place for everything that reads or writes
// script lines: one line read on its own (the reader keeps the file state), and
// the line that writes a finger state back.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace zepa {

// An event line longer than this (without its line end) is malformed; comments
// and blank lines may be of any length.
constexpr size_t kLongestEventLine = 255;
// The latest time a line may name: times are kept as signed 64-bit milliseconds.
constexpr unsigned long long kLatestScriptMs = 9223372036854775807ULL;

struct ScriptLine {
    enum class Kind { Ignored, Event, Error };
    Kind kind = Kind::Ignored;
    unsigned long long ms = 0;  // time after the script's base time
    bool down = false;
    int16_t x = 0;
    int16_t y = 0;
};

// Reads one line (its line end may be left on); the previous event line's finger
// state fills what the line leaves out.
ScriptLine parseScriptLine(const char* line, int16_t previousX, int16_t previousY, bool previousDown);

// The event line, without a line end, that parseScriptLine reads back as event
// after an event line that left the finger down or up as previousDown says.
std::string formatScriptLine(const ScriptLine& event, bool previousDown);

}  // namespace zepa
