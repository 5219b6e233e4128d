// The part of a PlatformIO project file that a desktop build uses: the
// build_flags of the default environment (the first one when none is named),
// split as a shell would split them.
#pragma once
#include <string>
#include <vector>

namespace sketch {

struct BuildFlags {
    std::vector<std::string> definitions;  // NAME or NAME=VALUE, from -D
    std::vector<std::string> includeDirs;  // from -I, relative to the project folder
    std::vector<std::string> ignored;      // every other flag
};

BuildFlags platformioBuildFlags(const std::string& iniText);

// Splits text into words as a POSIX shell does with quotes and backslashes.
std::vector<std::string> shellWords(const std::string& text);

}  // namespace sketch
