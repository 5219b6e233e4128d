// The touch-script line rules on one line: what is ignored, what is an event and what it
// carries, and that a written event line reads back as the same event.
#include <cctype>
#include <cstring>
#include <string>

#include "fuzz_check.h"
#include "zepa_script_line.h"

namespace {

struct Previous {
    int16_t x = 0;
    int16_t y = 0;
    bool down = false;
};

// The first five bytes give the previous event's finger; the rest, up to a line feed, is the line.
Previous previousFrom(const unsigned char*& data, size_t& size) {
    Previous previous;
    if (size < 5) return previous;
    previous.x = static_cast<int16_t>(data[0] | data[1] << 8);
    previous.y = static_cast<int16_t>(data[2] | data[3] << 8);
    previous.down = (data[4] & 1) != 0;
    data += 5;
    size -= 5;
    return previous;
}

void checkEvent(const std::string& line, const zepa::ScriptLine& event, const Previous& previous) {
    const size_t start = line.find_first_not_of(" \t");
    fuzz::require(std::isdigit(static_cast<unsigned char>(line[start])) != 0, "an event line starts with its time");
    fuzz::require(std::strcspn(line.c_str(), "\r") <= zepa::kLongestEventLine, "an event line is not too long");
    fuzz::require(event.ms <= zepa::kLatestScriptMs, "a time fits");
    const std::string written = zepa::formatScriptLine(event, previous.down);
    const zepa::ScriptLine again = zepa::parseScriptLine(written.c_str(), previous.x, previous.y, previous.down);
    fuzz::require(again.kind == zepa::ScriptLine::Kind::Event && again.ms == event.ms && again.down == event.down &&
                      again.x == event.x && again.y == event.y,
                  "a written event reads back as itself");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const Previous previous = previousFrom(data, size);
    std::string line(reinterpret_cast<const char*>(data), size);
    line = line.substr(0, line.find_first_of(std::string("\n\0", 2)));
    const zepa::ScriptLine parsed = zepa::parseScriptLine(line.c_str(), previous.x, previous.y, previous.down);
    const size_t start = line.find_first_not_of(" \t");
    const bool blankOrComment = start == std::string::npos || line[start] == '#' || line[start] == '\r';
    fuzz::require((parsed.kind == zepa::ScriptLine::Kind::Ignored) == blankOrComment,
                  "exactly blank lines and comments are ignored");
    if (parsed.kind == zepa::ScriptLine::Kind::Event) checkEvent(line, parsed, previous);
    return 0;
}
