// File operations for the sketch tool, on std::filesystem.
#include "file_system.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace sketch {

// Wraps std::filesystem and file streams in functions that take and return plain strings and
// report trouble through their results instead of filesystem exceptions. Readers and writers
// answer true or false, and the listings come back sorted, empty if the directory cannot be
// opened.
bool isDirectory(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool isFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool readText(const std::string& path, std::string& out) {
    // Opening a directory as a stream can succeed on some platforms, so anything but a regular
    // file is turned away first.
    if (!isFile(path)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    // An empty file counts as read: inserting nothing sets the fail bit on buffer, not on in.
    return !in.bad();
}

bool writeText(const std::string& path, const std::string& contents) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
    // Flushing first lets a failed write show in the result; a failed open shows too.
    return static_cast<bool>(out.flush());
}

bool writeIfChanged(const std::string& path, const std::string& contents) {
    std::string current;
    // Equal contents leave the file untouched, so its modification time does not trigger a
    // rebuild. A file that is missing or unreadable is written.
    return (readText(path, current) && current == contents) || writeText(path, contents);
}

bool makeDirectories(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    // The directory's presence decides, since create_directories also returns false when it
    // already existed.
    return isDirectory(path);
}

// Extensions must be given in lower case with their dot: ".ino" also finds "Demo.INO".
std::vector<std::string> filesIn(const std::string& dir, const std::vector<std::string>& extensions, bool recursive) {
    std::vector<std::string> found;
    std::error_code error;
    const auto wanted = [&](const fs::directory_entry& entry) {
        return entry.is_regular_file(error) &&
               std::find(extensions.begin(), extensions.end(), extension(entry.path().string())) != extensions.end();
    };
    if (recursive) {
        for (fs::recursive_directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
            if (wanted(*it)) found.push_back(it->path().string());
        }
    } else {
        for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
            if (wanted(*it)) found.push_back(it->path().string());
        }
    }
    // Directory order is unspecified, so sorting keeps the result repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<std::string> subdirectories(const std::string& dir) {
    std::vector<std::string> found;
    std::error_code error;
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        if (it->is_directory(error)) found.push_back(it->path().string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string absolutePath(const std::string& path) {
    std::error_code error;
    // The weak form accepts a path whose last parts do not exist yet, resolving links in the part
    // that does.
    const fs::path canonical = fs::weakly_canonical(fs::absolute(path, error), error);
    return canonical.string();
}

std::string fileName(const std::string& path) { return fs::path(path).filename().string(); }
std::string stem(const std::string& path) { return fs::path(path).stem().string(); }

std::string extension(const std::string& path) {
    std::string ext = fs::path(path).extension().string();
    // tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// A bare name such as "demo.ino" has an empty parent, not ".".
std::string parentPath(const std::string& path) { return fs::path(path).parent_path().string(); }

}  // namespace sketch
