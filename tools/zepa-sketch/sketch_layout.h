// What a SKETCH argument names, and which files make it up: an Arduino sketch
// folder (Name/Name.ino with other .ino, .cpp, .c and .h files beside it and in
// its src/ folder), a single .ino or .cpp file, or a PlatformIO project
// (platformio.ini, sources in src/, headers in include/, libraries in lib/).
#pragma once
#include <string>
#include <vector>

namespace sketch {

struct SketchLayout {
    std::string name;                  // the sketch's name: the folder's or the file's
    std::string root;                  // absolute path of the folder or file
    std::vector<std::string> inoFiles;  // main file first, then alphabetical
    std::vector<std::string> sources;   // .cpp and .c files
    std::vector<std::string> headers;   // the sketch's own .h files
    std::vector<std::string> includeDirs;
    std::vector<std::string> definitions;
    std::vector<std::string> libraryFolders;  // a PlatformIO project's lib/
    std::vector<std::string> notes;           // what --verbose reports (ignored flags)
};

// Finds the sketch's files; on failure returns false with the reason in error.
bool readLayout(const std::string& argument, SketchLayout& layout, std::string& error);

}  // namespace sketch
