// The small file operations the sketch tool needs.
#pragma once
#include <string>
#include <vector>

namespace sketch {

bool isDirectory(const std::string& path);
bool isFile(const std::string& path);
// Reads a whole file; false when it cannot be read.
bool readText(const std::string& path, std::string& out);
bool writeText(const std::string& path, const std::string& contents);
// Writes only when the contents differ, so that an unchanged file keeps its time.
bool writeIfChanged(const std::string& path, const std::string& contents);
bool makeDirectories(const std::string& path);
// Files directly in dir (recursive: in its subfolders too) whose extension is one of extensions, sorted.
std::vector<std::string> filesIn(const std::string& dir, const std::vector<std::string>& extensions, bool recursive);
std::vector<std::string> subdirectories(const std::string& dir);
std::string absolutePath(const std::string& path);
std::string fileName(const std::string& path);
std::string stem(const std::string& path);
std::string extension(const std::string& path);  // lower case, with the dot
std::string parentPath(const std::string& path);

}  // namespace sketch
