// One line of a touch script, read on its own (the reader keeps the file state).
#pragma once
#include <cstdint>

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
