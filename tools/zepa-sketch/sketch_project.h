// The CMake project that builds one sketch for one board, kept in the cache:
// CACHE/NAME-BOARD-HASH/CMakeLists.txt (rewritten only when it changes) and
// its build folder beside it.
#pragma once
#include <string>
#include <vector>

#include "command_line.h"
#include "library_finder.h"
#include "sketch_layout.h"

namespace sketch {

struct SketchProject {
    std::string folder;     // CACHE/NAME-BOARD-HASH
    std::string buildDir;   // folder/build
    std::string target;     // the program's name
    std::string program;    // buildDir/target
};

SketchProject projectFor(const SketchLayout& layout, Board board, const std::string& packageDir,
                         const std::string& cacheRoot);

// The project file's text: find_package(ZEPA) and one zepa_add_sketch call.
std::string projectText(const SketchLayout& layout, const std::vector<Library>& libraries, Board board,
                        const std::string& target);

}  // namespace sketch
