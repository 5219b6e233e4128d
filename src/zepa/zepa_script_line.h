// One line of a touch script, read on its own (the reader keeps the file state).
#pragma once
#include <cstdint>
#include <string>

namespace zepa {

struct ScriptLine {
    enum class Kind { Ignored, Event, Error };
    Kind kind = Kind::Ignored;
    unsigned long ms = 0;  // time after the script's base time
    bool down = false;
    int16_t x = 0;
    int16_t y = 0;
};

// Reads one line; the previous event line's finger state fills what the line leaves out.
ScriptLine parseScriptLine(const char* line, int16_t previousX, int16_t previousY, bool previousDown);

}  // namespace zepa

namespace zepa {

// Writing lines that parseScriptLine reads back: "<ms> down X Y", "<ms> move X Y",
// "<ms> up" (the finger stays where the line before left it), and the comment
// that names the board ("# board: 2.8" or "# board: 3.5").
enum class ScriptVerb { Down, Move, Up };

inline std::string formatScriptLine(unsigned long ms, ScriptVerb verb, int16_t x, int16_t y) {
    const std::string time = std::to_string(ms);
    if (verb == ScriptVerb::Up) return time + " up\n";
    const char* word = verb == ScriptVerb::Down ? " down " : " move ";
    return time + word + std::to_string(x) + " " + std::to_string(y) + "\n";
}

inline std::string formatBoardComment(const char* board) { return std::string("# board: ") + board + "\n"; }

}  // namespace zepa
