// The recorder (--record FILE): the mouse's finger as a touch script, one line
// per change seen by a pass of the pump, each written and flushed at once so
// that nothing is lost however the program ends.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "zepa_script_line.h"
#include "zepa_state.h"

namespace zepa {
namespace {

using namespace detail;

struct BoardOfDriver {
    const char* driver;
    const char* board;
};
constexpr BoardOfDriver kBoards[] = {{"ILI9341", "2.8"}, {"ST7796", "3.5"}};

FILE* recording = nullptr;
bool boardWritten = false;
PointerState written;  // the finger as the lines so far leave it

void writeLine(const std::string& line) {
    std::fputs(line.c_str(), recording);
    std::fflush(recording);
}

void writeEvent(uint64_t ms, ScriptVerb verb, const PointerState& finger) {
    writeLine(formatScriptLine(static_cast<unsigned long>(ms), verb, finger.x, finger.y));
    written = finger;
}

}  // namespace

namespace detail {

void openRecording() {
    if (options.recordPath.empty()) return;
    recording = std::fopen(options.recordPath.c_str(), "w");
    if (recording) return;
    std::fprintf(stderr, "zepa: cannot write the recording %s\n", options.recordPath.c_str());
    std::exit(kExitUsage);
}

void recordBoard() {
    if (!recording || boardWritten) return;
    for (const BoardOfDriver& entry : kBoards) {
        if (driver != entry.driver) continue;
        writeLine(formatBoardComment(entry.board));
        boardWritten = true;
    }
}

// Only what the window changed in this pass is recorded. A release away from the
// last line's position is preceded by a move there, so a replay lifts the finger
// where it was.
void recordPointer(const PointerState& before, uint64_t nowMs) {
    const PointerState now = currentPointer;
    const bool changed = now.down != before.down || now.x != before.x || now.y != before.y;
    if (!recording || !changed) return;
    const bool moved = now.x != written.x || now.y != written.y;
    if (now.down && !written.down) {
        writeEvent(nowMs, ScriptVerb::Down, now);
    } else if (moved && written.down) {
        writeEvent(nowMs, ScriptVerb::Move, PointerState{true, now.x, now.y});
    }
    if (!now.down && written.down) writeEvent(nowMs, ScriptVerb::Up, now);
}

}  // namespace detail
}  // namespace zepa
