#include "script_header.h"

#include <cstdio>

#include "zepa_script_file.h"

namespace launcher {

namespace {

// Blanks in the patterns match any run of white space, also none; the value ends at the
// first blank and holds at most 63 characters.
void takeValue(const char* line, const char* pattern, std::string& value) {
    char word[64];
    if (std::sscanf(line, pattern, word) == 1) {
        value = word;
    }
}

}  // namespace

ScriptHeader readScriptHeader(const char* path) {
    ScriptHeader header;
    FILE* file = nullptr;
    if (zepa::openScriptFile(path, file) != zepa::ScriptOpening::Opened) {
        return header;
    }
    std::string line;
    while (zepa::readScriptLine(file, line)) {
        takeValue(line.c_str(), " # demo: %63s", header.demo);
        takeValue(line.c_str(), " # board: %63s", header.board);
    }
    std::fclose(file);
    return header;
}

}  // namespace launcher
