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

// A press or a release that follows the script's previous one waits until the sketch has read
// the finger since. Then it follows at once when the finger has been read often enough for a
// whole touch sample (the launcher's reads it three times: two contact reads and the
// position), or when the finger has stayed, from its first read, as long as the script put
// between the two; gaps shorter than kShortestTimedGapMs count as none.
constexpr uint32_t kReadsForASample = 4;
constexpr int64_t kShortestTimedGapMs = 50;
constexpr uint32_t kMostCountedReads = 255;

bool mayApply(const ScriptedTouch& touch, uint64_t now) {
    if (touch.down == currentPointer.down || !changeSeen.fromThisScript) return true;
    if (changeSeen.reads == 0) return false;
    if (changeSeen.reads >= kReadsForASample) return true;
    const auto gap = static_cast<int64_t>(touch.atMs - changeSeen.scriptMs);
    return gap >= kShortestTimedGapMs && static_cast<int64_t>(now - changeSeen.firstReadMs) >= gap;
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
    changeSeen.fromThisScript = false;
    return true;
}

// Applies the due events in order, but none past the first that puts the finger down
// or lifts it: a polling sketch sees each press and each release.
void replayScript(uint64_t now) {
    while (nextScripted < script.size() && script[nextScripted].atMs <= now &&
           mayApply(script[nextScripted], now)) {
        const ScriptedTouch& touch = script[nextScripted++];
        const bool changes = touch.down != currentPointer.down;
        currentPointer = PointerState{touch.down, touch.x, touch.y};
        if (changes) {
            changeSeen = ChangeSeen{0, 0, touch.atMs, true};
            return;
        }
    }
}

void noteFingerRead(uint64_t now) {
    if (changeSeen.reads == 0) changeSeen.firstReadMs = now;
    if (changeSeen.reads < kMostCountedReads) ++changeSeen.reads;
}

}  // namespace detail

bool playTouchScript(const char* path) { return loadScriptFrom(path, millis(), false); }

}  // namespace zepa
