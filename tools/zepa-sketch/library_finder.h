// Finds the Arduino libraries a sketch includes. A header that the sketch,
// the compatibility layer or the compiler does not provide is looked up in the
// library folders, in the order given, by the Arduino library rules: a library
// with a src/ folder has its headers there and its sources in it recursively;
// otherwise its headers and sources are in its own folder and in utility/.
// A library whose folder is named after the header is preferred. The
// libraries found are scanned in turn for the headers they include.
#pragma once
#include <string>
#include <vector>

namespace sketch {

struct Library {
    std::string name;
    std::string root;
    std::vector<std::string> includeDirs;
    std::vector<std::string> sources;
};

struct MissingHeader {
    std::string name;
    std::string file;
    int line = 0;
};

struct IncludeSearch {
    std::vector<std::string> sketchIncludeDirs;
    std::vector<std::string> layerIncludeDirs;
    std::vector<std::string> systemIncludeDirs;
    std::vector<std::string> libraryFolders;
};

struct LibraryScan {
    std::vector<Library> libraries;
    std::vector<MissingHeader> missing;  // included outside any #if and found nowhere
};

// files: the sketch's own files (sources, headers and .ino files).
LibraryScan findLibraries(const std::vector<std::string>& files, const IncludeSearch& search);

}  // namespace sketch
