// Touch scripts: timed finger events read from a text file and replayed into
// the simulated finger by the service pump.
#include <cstdio>
#include <cstdlib>

#include "Arduino.h"
#include "zepa_printable.h"
#include "zepa_script_file.h"
#include "zepa_script_line.h"
#include "zepa_state.h"

namespace zepa {
namespace {

using namespace detail;

bool reportFailure(bool fatal) {
    if (fatal) std::exit(2);
    return false;
}

bool refuseOpening(ScriptOpening opening, const std::string& name, bool fatal) {
    if (opening == ScriptOpening::TooLarge) {
        std::fprintf(stderr, "zepa: input script %s is larger than %lld MiB\n", name.c_str(),
                     kLargestScriptBytes / (1024 * 1024));
    } else {
        std::fprintf(stderr, "zepa: cannot open input script %s\n", name.c_str());
    }
    return reportFailure(fatal);
}

// Reads the events of an open script; false (after saying which line) at the first malformed line.
bool readEvents(FILE* file, const std::string& name, uint64_t baseMs, std::vector<ScriptedTouch>& loaded) {
    ScriptedTouch previous;
    std::string text;
    for (long lineNumber = 1; readScriptLine(file, text); ++lineNumber) {
        const ScriptLine line = parseScriptLine(text.c_str(), previous.x, previous.y, previous.down);
        if (line.kind == ScriptLine::Kind::Error) {
            std::fprintf(stderr, "zepa: %s:%ld: expected '<ms> down|move X Y' or '<ms> up'\n", name.c_str(),
                         lineNumber);
            return false;
        }
        if (line.kind == ScriptLine::Kind::Ignored) continue;
        previous = ScriptedTouch{baseMs + line.ms, line.down, line.x, line.y};
        loaded.push_back(previous);
    }
    return true;
}

// Whether the next due event may be applied now: a change of whether the finger is
// down waits until the sketch has read the finger since the last change.
bool mayApply(const ScriptedTouch& touch) {
    return touch.down == currentPointer.down || pointerReadSinceChange;
}

}  // namespace

namespace detail {

bool loadScriptFrom(const char* path, uint64_t baseMs, bool fatal) {
    const std::string name = printableName(path);
    FILE* file = nullptr;
    const ScriptOpening opening = openScriptFile(path, file);
    if (opening != ScriptOpening::Opened) return refuseOpening(opening, name, fatal);
    std::vector<ScriptedTouch> loaded;
    const bool wellFormed = readEvents(file, name, baseMs, loaded);
    const bool readFailed = std::ferror(file) != 0;
    std::fclose(file);
    if (!wellFormed) return reportFailure(fatal);
    if (readFailed) return refuseOpening(ScriptOpening::CannotOpen, name, fatal);
    script = std::move(loaded);
    nextScripted = 0;
    return true;
}

// Applies the due events in order, but none past the first that puts the finger down
// or lifts it: the sketch gets a pass to see each press and each release.
void replayScript(uint64_t now) {
    while (nextScripted < script.size() && script[nextScripted].atMs <= now && mayApply(script[nextScripted])) {
        const ScriptedTouch& touch = script[nextScripted++];
        const bool changes = touch.down != currentPointer.down;
        currentPointer = PointerState{touch.down, touch.x, touch.y};
        if (changes) {
            pointerReadSinceChange = false;
            return;
        }
    }
}

}  // namespace detail

bool playTouchScript(const char* path) { return loadScriptFrom(path, millis(), false); }

}  // namespace zepa
