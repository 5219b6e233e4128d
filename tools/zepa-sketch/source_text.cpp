// Reading C and C++ source text for the sketch tool.
#include "source_text.h"

#include <algorithm>
#include <cctype>

namespace sketch {
namespace {

// Matches whole words only: "if" is not found in "ifdef", because a letter, digit or '_' follows.
// The offset must not exceed the text's length, or compare throws.
bool startsWithWord(const std::string& text, size_t at, const char* word) {
    const std::string w(word);
    if (text.compare(at, w.size(), w) != 0) return false;
    const size_t after = at + w.size();
    return after >= text.size() || !(std::isalnum(static_cast<unsigned char>(text[after])) || text[after] == '_');
}

// Stops at a line break, so a search never moves on to the next line.
size_t skipBlanks(const std::string& text, size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    return at;
}

// Blanks a literal that starts at text[at] with quote; returns the offset after it.
size_t blankLiteral(std::string& out, const std::string& text, size_t at, bool blank) {
    const char quote = text[at];
    size_t i = at + 1;
    // A line break ends an unclosed literal, which keeps a stray quote from swallowing the rest of
    // the file.
    for (; i < text.size() && text[i] != quote && text[i] != '\n'; ++i) {
        // A backslash takes the next character with it, so \" does not end the literal, and an
        // escaped line break carries it on to the next line.
        if (text[i] == '\\' && i + 1 < text.size()) {
            if (blank) out[i] = ' ';
            ++i;
        }
        if (blank && text[i] != '\n') out[i] = ' ';
    }
    // An unclosed literal at the end of the text leaves i at the size; the minimum keeps the
    // offset in range.
    return std::min(i + 1, text.size());
}

// A raw string literal R"delim( ... )delim" starting at text[at] == 'R'.
bool isRawString(const std::string& text, size_t at) {
    // The character before R must not belong to an identifier, as in FOOR"x".
    return text.compare(at, 2, "R\"") == 0 &&
           (at == 0 || !(std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_'));
}

size_t blankRawString(std::string& out, const std::string& text, size_t at, bool blank) {
    const size_t open = text.find('(', at + 2);
    // Without a parenthesis only the R is passed, and the caller then reads the quote as an
    // ordinary literal.
    if (open == std::string::npos) return at + 1;
    // For R"x(a)x" the closing is )x", so a plain )" inside the string does not end it.
    const std::string closing = ")" + text.substr(at + 2, open - at - 2) + "\"";
    const size_t close = text.find(closing, open);
    const size_t end = close == std::string::npos ? text.size() : close + closing.size();
    if (blank) {
        // Only the text between the parentheses is blanked; with no closing found, everything up
        // to the end is.
        for (size_t i = open + 1; i < end - (close == std::string::npos ? 0 : closing.size()); ++i) {
            if (out[i] != '\n') out[i] = ' ';
        }
    }
    return end;
}

}  // namespace

std::string blankComments(const std::string& text, bool blankLiterals) {
    std::string out = text;
    size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 2, "//") == 0) {
            for (; i < text.size() && text[i] != '\n'; ++i) {
                // A backslash before the line break continues the comment on the next line. The
                // extra increment steps over the backslash and the loop's own over the break,
                // which stays in out.
                if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\n') out[i++] = ' ';
                else out[i] = ' ';
            }
        } else if (text.compare(i, 2, "/*") == 0) {
            const size_t end = text.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? text.size() : end + 2;
            for (; i < stop; ++i) {
                if (text[i] != '\n') out[i] = ' ';
            }
        } else if (isRawString(text, i)) {
            // Tested before ordinary quotes, because a backslash does not escape anything in a raw
            // string.
            i = blankRawString(out, text, i, blankLiterals);
        } else if (text[i] == '"' || text[i] == '\'') {
            // A quote right after a digit separator (1'000) is not a literal.
            if (text[i] == '\'' && i > 0 && std::isxdigit(static_cast<unsigned char>(text[i - 1])) &&
                i + 1 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1]))) {
                ++i;
                continue;
            }
            i = blankLiteral(out, text, i, blankLiterals);
        } else {
            ++i;
        }
    }
    return out;
}

// Returns the offset of the line break that ends the directive, or the text's size if there is
// none.
size_t directiveEnd(const std::string& text, size_t start) {
    size_t end = start;
    for (;;) {
        end = text.find('\n', end);
        if (end == std::string::npos) return text.size();
        // Steps back over carriage returns, so a continuation backslash is also seen in files with
        // CRLF line ends.
        size_t last = end;
        while (last > start && (text[last - 1] == '\r')) --last;
        if (last > start && text[last - 1] == '\\') {
            ++end;
            continue;
        }
        return end;
    }
}

// Counts the breaks before offset, so a break belongs to the line it ends. An offset past the end
// is clipped.
int lineAt(const std::string& text, size_t offset) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(std::min(offset, text.size())), '\n'));
}

// Walks the text line by line, tracking how many conditional blocks are open. Conditions are not
// evaluated: includes from both sides of an #else are listed.
std::vector<IncludeLine> includesOf(const std::string& text) {
    // Literals are kept, since a quoted header name is one.
    const std::string clean = blankComments(text, false);
    std::vector<IncludeLine> found;
    int depth = 0;
    for (size_t lineStart = 0; lineStart < clean.size();) {
        const size_t at = skipBlanks(clean, lineStart);
        size_t end = clean.find('\n', lineStart);
        if (end == std::string::npos) end = clean.size();
        if (at < clean.size() && clean[at] == '#') {
            // Covers the continuation lines too, so they are not examined as lines of their own.
            end = directiveEnd(clean, lineStart);
            const size_t word = skipBlanks(clean, at + 1);
            if (startsWithWord(clean, word, "if") || startsWithWord(clean, word, "ifdef") ||
                startsWithWord(clean, word, "ifndef")) {
                // An #ifndef include guard counts as well, so headers included inside one are
                // marked conditional.
                ++depth;
            } else if (startsWithWord(clean, word, "endif")) {
                // A surplus #endif must not push the depth below zero, or a later #if would look
                // unconditional.
                depth = std::max(0, depth - 1);
            } else if (startsWithWord(clean, word, "include")) {
                const size_t open = skipBlanks(clean, word + 7);
                const char close = open < clean.size() && clean[open] == '<' ? '>' : '"';
                // An include whose name comes from a macro has neither delimiter and is left out.
                if (open < clean.size() && (clean[open] == '<' || clean[open] == '"')) {
                    const size_t stop = clean.find(close, open + 1);
                    // The closing delimiter must lie within this directive; otherwise the name
                    // would run on into later lines.
                    if (stop != std::string::npos && stop < end) {
                        found.push_back({clean.substr(open + 1, stop - open - 1), close == '>', lineAt(clean, at), depth > 0});
                    }
                }
            }
        }
        // Moves past the line break; at the end of the text this exceeds the size and ends the
        // loop.
        lineStart = end + 1;
    }
    return found;
}

}  // namespace sketch
