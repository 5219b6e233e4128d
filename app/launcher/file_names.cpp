/*
 * Works on paths purely as strings: the last '/' splits directory from name, the ending decides
 * what counts as a touch script, and no function here looks at the disk.
 */
#include "file_names.h"

#include <cctype>
#include <cstring>

namespace launcher {

namespace {

constexpr const char* kTouchScriptEndings[] = {".zepatouch", ".txt"};

// Only text is lowered, so ending must already be in lower case. The cast keeps bytes above 0x7F
// from reaching tolower as negative values.
bool endsWithIgnoringCase(const char* text, const char* ending) {
    const size_t textLength = std::strlen(text);
    const size_t endingLength = std::strlen(ending);
    if (textLength < endingLength) {
        return false;
    }
    const char* tail = text + textLength - endingLength;
    for (size_t i = 0; i < endingLength; ++i) {
        if (std::tolower(static_cast<unsigned char>(tail[i])) != ending[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string baseName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? std::string(slash + 1) : std::string(path);
}

bool isTouchScriptName(const char* path) {
    for (const char* ending : kTouchScriptEndings) {
        if (endsWithIgnoringCase(path, ending)) {
            return true;
        }
    }
    return false;
}

// "/opt/app/run" with "/ZEPA" gives "/opt/app/ZEPA". An executable directly under the root leaves
// directory empty, and the result is still the absolute "/ZEPA".
std::string siblingPath(const char* executable, const char* siblingName) {
    const char* slash = std::strrchr(executable, '/');
    const std::string directory = slash ? std::string(executable, slash) : std::string(".");
    return directory + siblingName;
}

std::string fileArgument(const char* path) {
    // Only a relative path can begin with '-'; "./" keeps its meaning and stops the
    // other program's option parser from taking it for an option.
    return path[0] == '-' ? std::string("./") + path : std::string(path);
}

}  // namespace launcher
