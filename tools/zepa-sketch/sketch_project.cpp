// Writing the per-sketch CMake project.
#include "sketch_project.h"

#include <cctype>
#include <cstdint>
#include <cstdio>

namespace sketch {
namespace {

// XORs each byte in and then multiplies, letting unsigned overflow wrap modulo 2^64, so the order
// of bytes matters. The result becomes part of the cache folder's name in projectFor: changing a
// constant here moves every sketch to a new folder.
uint64_t fnv1a(const std::string& text) {
    uint64_t hash = 1469598103934665603ull;
    // Read as unsigned char, since a negative char would be sign-extended and flip the upper bits
    // of the hash as well.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Each byte other than a letter, digit, '_' or '-' becomes '_', so "My Sketch!" gives
// "My_Sketch_". An empty name gives "sketch" and "-x" gives "sketch-x". Different names can give
// the same target; the hash in projectFor tells their folders apart.
std::string targetName(const std::string& name) {
    std::string target;
    for (char c : name) target += std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' ? c : '_';
    return target.empty() || target[0] == '-' ? "sketch" + target : target;
}

// A CMake bracket argument holds any text that does not contain its closing.
std::string bracket(const std::string& text) {
    // Lengthens the run of '=' until the closing no longer occurs in the text: text holding "]=]"
    // is wrapped in [==[ and ]==]. CMake expands no variables or escapes inside, so paths go in as
    // they are.
    std::string equals = "=";
    while (text.find("]" + equals + "]") != std::string::npos) equals += "=";
    return "[" + equals + "[" + text + "]" + equals + "]";
}

// An empty list writes nothing, not even its keyword.
void appendList(std::string& out, const char* keyword, const std::vector<std::string>& items) {
    if (items.empty()) return;
    out += std::string("  ") + keyword + "\n";
    for (const std::string& item : items) out += "    " + bracket(item) + "\n";
}

}  // namespace

SketchProject projectFor(const SketchLayout& layout, Board board, const std::string& packageDir,
                         const std::string& cacheRoot) {
    // Sixteen hex digits and the terminating null.
    char hash[17];
    // The newlines keep the three parts apart, so text moving from one to the next changes the
    // hash. With packageDir included, builds against different packages get different folders.
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(fnv1a(layout.root + "\n" + boardLabel(board) + "\n" + packageDir)));
    SketchProject project;
    project.target = targetName(layout.name);
    project.folder = cacheRoot + "/" + project.target + (board == Board::Board35 ? "-35-" : "-28-") + hash;
    project.buildDir = project.folder + "/build";
    project.program = project.buildDir + "/" + project.target;
    return project;
}

std::string projectText(const SketchLayout& layout, const std::vector<Library>& libraries, Board board,
                        const std::string& target) {
    // The .ino files go first and keep their order, main file at the front; library sources follow
    // the sketch's own.
    std::vector<std::string> sources = layout.inoFiles;
    sources.insert(sources.end(), layout.sources.begin(), layout.sources.end());
    std::vector<std::string> includeDirs = layout.includeDirs;
    for (const Library& library : libraries) {
        sources.insert(sources.end(), library.sources.begin(), library.sources.end());
        includeDirs.insert(includeDirs.end(), library.includeDirs.begin(), library.includeDirs.end());
    }
    std::string text = "# Written by zepa-sketch for " + layout.root + "\n"
                       "cmake_minimum_required(VERSION 3.16)\n"
                       "project(" + target + " LANGUAGES C CXX)\n"
                       "find_package(ZEPA REQUIRED CONFIG)\n"
                       "zepa_add_sketch(" + target + "\n"
                       "  TITLE " + bracket(layout.name) + "\n"
                       "  BOARD " + boardLabel(board) + "\n";
    appendList(text, "SOURCES", sources);
    appendList(text, "INCLUDE_DIRECTORIES", includeDirs);
    appendList(text, "DEFINITIONS", layout.definitions);
    // Closes the zepa_add_sketch call opened above.
    return text + ")\n";
}

}  // namespace sketch
