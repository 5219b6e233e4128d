// The whole touch-script loader on a file: it loads exactly when no line of the file, split
// at line feeds whatever the lines' length, is malformed.
#include <string>

#include "fuzz_check.h"
#include "zepa.h"
#include "zepa_script_line.h"

namespace {

bool everyLineIsWellFormed(const std::string& text) {
    zepa::ScriptLine previous;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        const zepa::ScriptLine parsed = zepa::parseScriptLine(line.c_str(), previous.x, previous.y, previous.down);
        if (parsed.kind == zepa::ScriptLine::Kind::Error) return false;
        if (parsed.kind == zepa::ScriptLine::Kind::Event) previous = parsed;
        start = end + 1;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char program[] = "zepa-fuzz";
    char headless[] = "--headless";
    char* arguments[] = {program, headless, nullptr};
    zepa::initialize(2, arguments);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const std::string path = fuzz::writeInput(data, size);
    const bool loaded = zepa::playTouchScript(path.c_str());
    fuzz::require(loaded == everyLineIsWellFormed(std::string(reinterpret_cast<const char*>(data), size)),
                  "a script loads exactly when every line is well formed");
    return 0;
}
