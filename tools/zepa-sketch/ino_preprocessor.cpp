// The .ino to C++ conversion.
#include "ino_preprocessor.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <sstream>

#include "source_text.h"

namespace sketch {
namespace {

// The directives seen so far on each open #if level, outermost first.
struct ConditionLevel {
    size_t start = 0;  // offset of the level's opening directive
    std::vector<std::string> directives;
};

// The prototype is stored in its finished form, with its semicolon, and is written out only after
// every file has been scanned.
struct Function {
    std::string prototype;
    // A copy of the levels open at the function's head, so an #else or #endif further down the
    // file does not change it.
    std::vector<ConditionLevel> conditions;
};

// Shared by the scanners of all files: the first function accepted fills it in and later ones
// leave it alone. If found stays false, no prototypes are written.
struct Insertion {
    size_t file = 0;
    size_t offset = 0;
    bool found = false;
};

bool isIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A space is only noted when whitespace is met and written before the next visible character, so
// leading and trailing whitespace vanish. A head spread over several lines thus becomes a
// prototype on one line.
std::string collapseSpaces(const std::string& text) {
    std::string out;
    bool space = false;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

// The compiler reads the name in a #line directive as a string literal, so quotes and backslashes
// in the path need a backslash before them.
std::string quoted(const std::string& path) {
    std::string out = "\"";
    for (char c : path) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string lineDirective(int line, const std::string& path) {
    return "#line " + std::to_string(line) + " " + quoted(path) + "\n";
}

// Walks backwards from close, which itself raises depth to 1, until the '(' that brings it back to
// 0. The result is npos when the parentheses do not balance before from is reached.
size_t matchingOpen(const std::string& clean, size_t close, size_t from) {
    int depth = 0;
    for (size_t i = close + 1; i-- > from;) {
        if (clean[i] == ')') ++depth;
        if (clean[i] == '(' && --depth == 0) return i;
    }
    return std::string::npos;
}

// Text inside parentheses or brackets does not count. In "int f(int a = 1)" the '=' is at depth 1
// and is not found, while in "int a[] = " it is at depth 0 and is.
bool hasTopLevel(const std::string& clean, size_t from, size_t to, char wanted) {
    int depth = 0;
    for (size_t i = from; i < to; ++i) {
        if (clean[i] == '(' || clean[i] == '[') ++depth;
        if (clean[i] == ')' || clean[i] == ']') --depth;
        if (depth == 0 && clean[i] == wanted) return true;
    }
    return false;
}

bool startsWithKeyword(const std::string& head) {
    static const char* const kNotFunctions[] = {"struct", "class", "union", "enum", "namespace", "template", "typedef", "extern", "using"};
    for (const char* word : kNotFunctions) {
        // The character after the word is checked as well, so a return type named structure is not
        // mistaken for struct.
        const std::string w(word);
        if (head.compare(0, w.size(), w) == 0 && (head.size() == w.size() || !isIdentifierChar(head[w.size()]))) return true;
    }
    return false;
}

// Only qualifiers may follow a function's parameter list.
bool onlyQualifiers(const std::string& tail) {
    std::istringstream words(tail);
    std::string word;
    while (words >> word) {
        if (word != "const" && word != "noexcept" && word != "volatile" && word != "&" && word != "&&") return false;
    }
    return true;
}

// The ranges of default values (from '=' to the next ',' or the closing ')')
// in the parameter list between open and close.
std::vector<std::pair<size_t, size_t>> defaultValues(const std::string& clean, size_t open, size_t close) {
    std::vector<std::pair<size_t, size_t>> ranges;
    int depth = 0;
    size_t valueStart = std::string::npos;
    for (size_t i = open + 1; i < close; ++i) {
        const char c = clean[i];
        if (c == '(' || c == '[' || c == '{' || c == '<') ++depth;
        if (c == ')' || c == ']' || c == '}' || c == '>') --depth;
        // For "(int a = 1, int b = f(2, 3))" the ranges are "= 1" and "= f(2, 3)": the comma
        // between 2 and 3 is at depth 1 and ends nothing. The last value has no comma after it and
        // is closed after the loop.
        if (depth == 0 && c == '=' && valueStart == std::string::npos) valueStart = i;
        if (depth == 0 && c == ',' && valueStart != std::string::npos) {
            ranges.emplace_back(valueStart, i);
            valueStart = std::string::npos;
        }
    }
    if (valueStart != std::string::npos) ranges.emplace_back(valueStart, close);
    return ranges;
}

// Walks one file at brace depth 0 to collect prototypes and returns its text with the default
// arguments blanked. Offsets found in clean_ are used in text_, uncommented_ and output_ too, so
// the four must keep the same length and the same line breaks.
class FileScanner {
public:
    FileScanner(const InoFile& file, size_t index, std::vector<Function>& functions, Insertion& insertion)
        : text_(file.text), uncommented_(blankComments(file.text, false)), clean_(blankComments(file.text, true)),
          output_(file.text), index_(index), functions_(functions), insertion_(insertion) {}

    std::string scan() {
        size_t i = 0;
        while (i < clean_.size()) {
            // Directives are skipped whole, so braces and semicolons inside a macro do not disturb
            // the depth or the head.
            if (atLineStartDirective(i)) {
                i = directive(i);
                continue;
            }
            const char c = clean_[i];
            if (c == '{') {
                // Only a brace at depth 0 can open a function that gets a prototype; bodies inside
                // a class or namespace are at depth 1 or deeper.
                if (depth_ == 0) considerHead(i);
                ++depth_;
            } else if (c == '}') {
                // The floor of 0 keeps a surplus closing brace from hiding all the functions after
                // it.
                depth_ = std::max(0, depth_ - 1);
                if (depth_ == 0) headStart_ = i + 1;
            } else if (c == ';' && depth_ == 0) {
                headStart_ = i + 1;
            }
            ++i;
        }
        return output_;
    }

private:
    bool atLineStartDirective(size_t i) const {
        if (clean_[i] != '#') return false;
        for (size_t j = i; j-- > 0 && clean_[j] != '\n';) {
            if (clean_[j] != ' ' && clean_[j] != '\t') return false;
        }
        return true;
    }

    // The offset just after the last newline before i. For i = 0 the rfind argument would wrap
    // around, hence the separate case.
    size_t lineStart(size_t i) const {
        const size_t newline = clean_.rfind('\n', i == 0 ? 0 : i - 1);
        return i == 0 || newline == std::string::npos ? 0 : newline + 1;
    }

    // Follows #if levels; a directive ends the text that may head a function.
    size_t directive(size_t hash) {
        const size_t end = directiveEnd(clean_, hash);
        // The directive is taken from the original text, since it is repeated word for word around
        // the prototypes.
        const std::string line = text_.substr(lineStart(hash), end - lineStart(hash));
        std::istringstream words(clean_.substr(hash + 1, end - hash - 1));
        std::string word;
        words >> word;
        if (word == "if" || word == "ifdef" || word == "ifndef") {
            conditions_.push_back({lineStart(hash), {line}});
        } else if ((word == "elif" || word == "else") && !conditions_.empty()) {
            // Earlier branches stay in the list: a function under #else is recorded with both "#if
            // A" and "#else", which together select the same branch when repeated before its
            // prototype.
            conditions_.back().directives.push_back(line);
        } else if (word == "endif" && !conditions_.empty()) {
            conditions_.pop_back();
        }
        if (depth_ == 0) headStart_ = end;
        return end;
    }

    // Decides whether the text between headStart_ and the brace is a function definition, working
    // back from the last ')' to the matching '(' and then to the name. Anything doubtful is left
    // alone and simply gets no prototype.
    void considerHead(size_t brace) {
        size_t start = headStart_;
        while (start < brace && std::isspace(static_cast<unsigned char>(clean_[start]))) ++start;
        if (start >= brace) return;
        const std::string head = clean_.substr(start, brace - start);
        // An '=' outside the parentheses means an initialiser such as "int a[] = {1}", not a
        // function.
        if (startsWithKeyword(head) || hasTopLevel(clean_, start, brace, '=')) return;
        const size_t close = clean_.rfind(')', brace);
        if (close == std::string::npos || close < start) return;
        if (!onlyQualifiers(clean_.substr(close + 1, brace - close - 1))) return;
        const size_t open = matchingOpen(clean_, close, start);
        if (open == std::string::npos) return;
        size_t nameEnd = open;
        while (nameEnd > start && std::isspace(static_cast<unsigned char>(clean_[nameEnd - 1]))) --nameEnd;
        size_t nameStart = nameEnd;
        while (nameStart > start && isIdentifierChar(clean_[nameStart - 1])) --nameStart;
        if (nameStart == nameEnd || std::isdigit(static_cast<unsigned char>(clean_[nameStart]))) return;
        size_t before = nameStart;
        while (before > start && std::isspace(static_cast<unsigned char>(clean_[before - 1]))) --before;
        if (before == start || clean_[before - 1] == ':') return;  // no return type, or a member
        // Cut from uncommented_ and not from output_, so the prototype keeps the default values.
        // "int add(int a, int b = 2) {" yields "int add(int a, int b = 2);", while the definition
        // loses "= 2", as C++ does not allow the default to be given twice.
        functions_.push_back({collapseSpaces(uncommented_.substr(start, close + 1 - start)) + ";", conditions_});
        for (const auto& [from, to] : defaultValues(clean_, open, close)) {
            for (size_t i = from; i < to; ++i) {
                // Blanked with spaces, not erased, so that offsets, columns and line numbers stay
                // as the user wrote them.
                if (output_[i] != '\n') output_[i] = ' ';
            }
        }
        markInsertion(start);
    }

    void markInsertion(size_t headBegin) {
        if (insertion_.found) return;
        // Inside #if blocks the insertion point moves up to the outermost opening directive.
        // Otherwise the prototypes of functions outside that block would depend on its condition.
        insertion_ = {index_, conditions_.empty() ? headBegin : conditions_.front().start, true};
    }

    const std::string& text_;
    std::string uncommented_;
    std::string clean_;
    std::string output_;
    size_t index_;
    std::vector<Function>& functions_;
    Insertion& insertion_;
    std::vector<ConditionLevel> conditions_;
    // Where the text that may head the next function begins: after the last ';', closing brace or
    // directive at depth 0.
    size_t headStart_ = 0;
    int depth_ = 0;
};

// Each prototype gets its own copy of the conditions around it, with one #endif for each level, so
// the block is balanced wherever it is inserted.
std::string prototypeBlock(const std::vector<Function>& functions) {
    std::string block;
    for (const Function& function : functions) {
        for (const ConditionLevel& level : function.conditions) {
            for (const std::string& directive : level.directives) block += directive + "\n";
        }
        block += function.prototype + "\n";
        for (size_t i = 0; i < function.conditions.size(); ++i) block += "#endif\n";
    }
    return block;
}

// The file's text with the prototypes inserted at offset: the rest of the
// line continues after a #line directive, at its own column.
std::string withPrototypes(const InoFile& file, const std::string& text, size_t offset, const std::string& block) {
    const size_t lineBegin = text.rfind('\n', offset == 0 ? 0 : offset - 1);
    // With the last newline at 9 and offset 12, the column is 2: two characters precede the
    // function on its line. They stay before the block, and two spaces stand in for them after it.
    const size_t column = offset == 0 || lineBegin == std::string::npos ? offset : offset - lineBegin - 1;
    std::string out = text.substr(0, offset);
    // The block starts with directives or prototypes that need a line of their own; at column 0
    // the text before already ends one.
    if (column > 0) out += "\n";
    out += block;
    out += lineDirective(lineAt(text, offset), file.path);
    out += std::string(column, ' ');
    out += text.substr(offset);
    return out;
}

}  // namespace

// All files are scanned before any output is put together, because the block inserted in the first
// file with a function also holds the prototypes from the files after it.
std::string preprocessIno(const std::vector<InoFile>& files) {
    std::vector<Function> functions;
    Insertion insertion;
    std::vector<std::string> bodies;
    for (size_t i = 0; i < files.size(); ++i) {
        bodies.push_back(FileScanner(files[i], i, functions, insertion).scan());
    }
    std::string out = "#include <Arduino.h>\n";
    for (size_t i = 0; i < files.size(); ++i) {
        // Restarts the numbering for each file, so the added #include line does not shift the
        // user's lines.
        out += lineDirective(1, files[i].path);
        const std::string& body = bodies[i];
        out += insertion.found && insertion.file == i ? withPrototypes(files[i], body, insertion.offset, prototypeBlock(functions))
                                                     : body;
        // The next file's #line directive must begin on a new line, even when this file lacks a
        // final newline.
        if (!body.empty() && body.back() != '\n') out += "\n";
    }
    return out;
}

}  // namespace sketch
