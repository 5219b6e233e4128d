// Reading C and C++ source text: comments and literals blanked out (offsets and
// line breaks kept), preprocessor lines, and the headers a file includes.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace sketch {

// The text with every comment replaced by spaces; with blankLiterals, the
// insides of string and character literals too. Line breaks stay.
std::string blankComments(const std::string& text, bool blankLiterals);

// Where a preprocessor line starts and ends (its continuation lines included).
// A line starts a directive when its first non-blank character is '#'.
size_t directiveEnd(const std::string& text, size_t start);

struct IncludeLine {
    std::string name;  // as written between <> or ""
    bool angled = false;
    int line = 0;      // 1-based
    bool conditional = false;  // inside an #if, #ifdef or #ifndef block
};

std::vector<IncludeLine> includesOf(const std::string& text);

int lineAt(const std::string& text, size_t offset);

}  // namespace sketch
