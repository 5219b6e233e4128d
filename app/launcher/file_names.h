// Path handling for opened files and for the sibling program.
#pragma once
#include <string>

namespace launcher {

// The last component of path: everything after the last '/', the whole path when it has none.
std::string baseName(const char* path);

// Whether an opened file is a touch script: its name ends in ".zepatouch" or ".txt", in any case.
bool isTouchScriptName(const char* path);

// The other build's executable (siblingName begins with '/') in the directory of executable;
// "." when executable has no directory part.
std::string siblingPath(const char* executable, const char* siblingName);

// path as a command-line argument that a program takes for a file, never for an option.
std::string fileArgument(const char* path);

}  // namespace launcher
