#include "script_header.h"

#include <cstdio>

#include "regular_file.h"

namespace launcher {

namespace {

// One fgets piece: a line, or a part of a line longer than 255 characters.
constexpr int kPieceSize = 256;

// Blanks in the patterns match any run of white space, also none; the value ends at the
// first blank and holds at most 63 characters.
void takeValue(const char* piece, const char* pattern, std::string& value) {
    char word[64];
    if (std::sscanf(piece, pattern, word) == 1) {
        value = word;
    }
}

}  // namespace

ScriptHeader readScriptHeader(const char* path) {
    ScriptHeader header;
    FILE* file = openRegularFile(path);
    if (!file) {
        return header;
    }
    char piece[kPieceSize];
    while (std::fgets(piece, sizeof piece, file)) {
        takeValue(piece, " # demo: %63s", header.demo);
        takeValue(piece, " # board: %63s", header.board);
    }
    std::fclose(file);
    return header;
}

}  // namespace launcher
