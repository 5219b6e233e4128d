// Reading build_flags from platformio.ini.
#include "platformio_ini.h"

#include <map>
#include <sstream>

namespace sketch {
namespace {

using Section = std::map<std::string, std::string>;

// Text of nothing but whitespace gives an empty string; without that check, substr would be called
// with npos and throw.
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Sections in file order with their keys; an indented line continues the last value.
std::vector<std::pair<std::string, Section>> parseIni(const std::string& text) {
    std::vector<std::pair<std::string, Section>> sections;
    std::istringstream lines(text);
    std::string line;
    std::string lastKey;
    while (std::getline(lines, line)) {
        // Cuts a comment that follows a space: "a = 1 ; note" becomes "a = 1", while a semicolon
        // with no space before it stays in the value.
        const std::string content = trimmed(line.substr(0, line.find(" ;")));
        // Blank and comment lines leave lastKey as it is, so a value may continue after them.
        if (content.empty() || content[0] == ';' || content[0] == '#') continue;
        if (content.front() == '[' && content.back() == ']') {
            sections.push_back({trimmed(content.substr(1, content.size() - 2)), {}});
            // Without this, an indented line right after the section header would be added under
            // the previous section's key.
            lastKey.clear();
        } else if ((line[0] == ' ' || line[0] == '\t') && !lastKey.empty() && !sections.empty()) {
            sections.back().second[lastKey] += "\n" + content;
        } else if (const size_t equals = content.find('='); equals != std::string::npos && !sections.empty()) {
            lastKey = trimmed(content.substr(0, equals));
            sections.back().second[lastKey] = trimmed(content.substr(equals + 1));
        }
    }
    return sections;
}

// The result points into sections and is valid only as long as that list is unchanged. Of two
// sections with the same name the first is found.
const Section* findSection(const std::vector<std::pair<std::string, Section>>& sections, const std::string& name) {
    for (const auto& [sectionName, section] : sections) {
        if (sectionName == name) return &section;
    }
    return nullptr;
}

// For "uno, mega" this gives "uno"; a list without separators is returned whole.
std::string firstWord(const std::string& list) {
    std::string word = list.substr(0, list.find_first_of(", \n"));
    return trimmed(word);
}

// The first name in default_envs wins, even if no such section exists; without one, the first
// [env:...] section in the file is taken. An empty result means there is none.
std::string chosenEnvironment(const std::vector<std::pair<std::string, Section>>& sections) {
    if (const Section* project = findSection(sections, "platformio")) {
        if (auto it = project->find("default_envs"); it != project->end() && !firstWord(it->second).empty()) {
            return "env:" + firstWord(it->second);
        }
    }
    for (const auto& [name, section] : sections) {
        if (name.rfind("env:", 0) == 0) return name;
    }
    return "";
}

// The environment's build_flags, with ${env.build_flags} standing for the common [env] ones.
std::string flagsText(const std::vector<std::pair<std::string, Section>>& sections) {
    const Section* common = findSection(sections, "env");
    const std::string commonFlags = common && common->count("build_flags") ? common->at("build_flags") : "";
    const Section* chosen = findSection(sections, chosenEnvironment(sections));
    // Flags of the chosen environment replace the common ones, which then count only where they
    // are referred to. The common ones apply as they are when the environment sets none.
    if (!chosen || !chosen->count("build_flags")) return commonFlags;
    std::string flags = chosen->at("build_flags");
    const std::string reference = "${env.build_flags}";
    // With common flags "-DA", "${env.build_flags} -DB" becomes "-DA -DB". The search goes on
    // after the inserted text, so a reference within the common flags is not expanded again and
    // cannot loop.
    for (size_t at = flags.find(reference); at != std::string::npos; at = flags.find(reference, at + commonFlags.size())) {
        flags.replace(at, reference.size(), commonFlags);
    }
    return flags;
}

}  // namespace

std::vector<std::string> shellWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    // Kept apart from word.empty() so that a pair of quotes with nothing between them still counts
    // as a word.
    bool inWord = false;
    char quote = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Within single quotes a backslash is an ordinary character, so this case comes before the
        // escapes. '-DNAME="a b"' gives the one word -DNAME="a b", with its double quotes kept.
        if (quote == '\'') {
            if (c == '\'') quote = 0;
            else word += c;
        } else if (c == '\\' && i + 1 < text.size() && (quote == 0 || text[i + 1] == '"' || text[i + 1] == '\\')) {
            word += text[++i];
            inWord = true;
        } else if (quote == '"') {
            if (c == '"') quote = 0;
            else word += c;
        } else if (c == '"' || c == '\'') {
            quote = c;
            inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // Also keeps a word whose quote was never closed; it runs to the end of the text.
    if (inWord) words.push_back(word);
    return words;
}

BuildFlags platformioBuildFlags(const std::string& iniText) {
    BuildFlags flags;
    const std::vector<std::string> words = shellWords(flagsText(parseIni(iniText)));
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // "-D NAME" and "-DNAME" mean the same. In the first form the value is the next word,
        // which is then skipped so that it is not read as a flag of its own.
        const bool separate = (word == "-D" || word == "-I") && i + 1 < words.size();
        // The limit keeps substr from throwing on a word shorter than two characters.
        const std::string value = separate ? words[i + 1] : word.substr(std::min<size_t>(2, word.size()));
        // A -D or -I without a value falls through to ignored, so definitions and includeDirs
        // never hold an empty string.
        if (word.rfind("-D", 0) == 0 && !value.empty()) flags.definitions.push_back(value);
        else if (word.rfind("-I", 0) == 0 && !value.empty()) flags.includeDirs.push_back(value);
        else flags.ignored.push_back(word);
        if (separate) ++i;
    }
    return flags;
}

}  // namespace sketch
