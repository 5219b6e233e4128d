// Touch scripts: timed finger events read from a text file and replayed into
// the simulated finger by the service pump.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "zepa_script_line.h"
#include "zepa_state.h"

namespace zepa {
namespace {

using namespace detail;

constexpr size_t kLineBuffer = 256;

bool reportFailure(bool fatal) {
    if (fatal) std::exit(2);
    return false;
}

}  // namespace

ScriptLine parseScriptLine(const char* line, int16_t previousX, int16_t previousY, bool previousDown) {
    ScriptLine result;
    line += std::strspn(line, " \t");
    if (line[0] == '\0' || line[0] == '\n' || line[0] == '\r' || line[0] == '#') return result;
    unsigned long ms = 0;
    char word[16] = {};
    int x = 0;
    int y = 0;
    const int fields = std::sscanf(line, "%lu %15s %d %d", &ms, word, &x, &y);
    result.kind = ScriptLine::Kind::Error;
    if (fields < 2) return result;
    const bool isUp = std::strcmp(word, "up") == 0;
    if (fields == 4) {
        const bool isDown = std::strcmp(word, "down") == 0;
        const bool isMove = std::strcmp(word, "move") == 0;
        if (!isDown && !isMove && !isUp) return result;
        result.down = isDown || (isMove && previousDown);
    } else {
        if (!isUp) return result;
        x = fields == 3 ? x : previousX;
        y = previousY;
        result.down = false;
    }
    result.kind = ScriptLine::Kind::Event;
    result.ms = ms;
    result.x = static_cast<int16_t>(x);
    result.y = static_cast<int16_t>(y);
    return result;
}

namespace detail {

bool loadScriptFrom(const char* path, uint64_t baseMs, bool fatal) {
    FILE* file = std::fopen(path, "r");
    if (!file) {
        std::fprintf(stderr, "zepa: cannot open input script %s\n", path);
        return reportFailure(fatal);
    }
    std::vector<ScriptedTouch> loaded;
    ScriptedTouch previous;
    char buffer[kLineBuffer];
    for (int lineNumber = 1; std::fgets(buffer, sizeof buffer, file); ++lineNumber) {
        const ScriptLine line = parseScriptLine(buffer, previous.x, previous.y, previous.down);
        if (line.kind == ScriptLine::Kind::Error) {
            std::fprintf(stderr, "zepa: %s:%d: expected '<ms> down|move X Y' or '<ms> up'\n", path, lineNumber);
            std::fclose(file);
            return reportFailure(fatal);
        }
        if (line.kind == ScriptLine::Kind::Ignored) continue;
        previous = ScriptedTouch{baseMs + line.ms, line.down, line.x, line.y};
        loaded.push_back(previous);
    }
    // A folder opens for reading on Linux and fails only at the first read.
    const bool readFailed = std::ferror(file) != 0;
    std::fclose(file);
    if (readFailed) {
        std::fprintf(stderr, "zepa: cannot open input script %s\n", path);
        return reportFailure(fatal);
    }
    script = std::move(loaded);
    nextScripted = 0;
    return true;
}

void replayScript(uint64_t now) {
    while (nextScripted < script.size() && script[nextScripted].atMs <= now) {
        const ScriptedTouch& touch = script[nextScripted++];
        currentPointer = PointerState{touch.down, touch.x, touch.y};
    }
}

}  // namespace detail

bool playTouchScript(const char* path) { return loadScriptFrom(path, clockNowMs(), false); }

}  // namespace zepa
