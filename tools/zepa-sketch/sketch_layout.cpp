// Reading the three kinds of sketch.
#include "sketch_layout.h"

#include <algorithm>

#include "file_system.h"
#include "platformio_ini.h"

namespace sketch {
namespace {

const std::vector<std::string> kInoExtensions = {".ino", ".pde"};
const std::vector<std::string> kSourceExtensions = {".cpp", ".cc", ".cxx", ".c"};
const std::vector<std::string> kHeaderExtensions = {".h", ".hpp", ".hh"};

void append(std::vector<std::string>& to, const std::vector<std::string>& from) { to.insert(to.end(), from.begin(), from.end()); }

// The main file first, the others alphabetically.
void orderInoFiles(SketchLayout& layout, const std::string& main) {
    std::vector<std::string>& files = layout.inoFiles;
    std::sort(files.begin(), files.end());
    const auto it = std::find(files.begin(), files.end(), main);
    // Moves the main file to the front and shifts those before it by one: a, main, z becomes main,
    // a, z. When there is no such file, the order stays alphabetical.
    if (it != files.end()) std::rotate(files.begin(), it, it + 1);
}

// Adds to the lists without clearing them, so it can be called for several folders.
void collectFolder(SketchLayout& layout, const std::string& dir, bool recursive) {
    append(layout.inoFiles, filesIn(dir, kInoExtensions, recursive));
    append(layout.sources, filesIn(dir, kSourceExtensions, recursive));
    append(layout.headers, filesIn(dir, kHeaderExtensions, recursive));
}

// The folder must hold an .ino file with the folder's own name, so a folder Blink needs Blink.ino.
bool readArduinoFolder(SketchLayout& layout, std::string& error) {
    const std::string main = layout.root + "/" + layout.name + ".ino";
    if (!isFile(main)) {
        error = "no sketch in " + layout.root + ": expected " + main + " or platformio.ini";
        return false;
    }
    // The sketch folder itself is not searched recursively; of its subfolders only src is
    // compiled, with all its levels.
    collectFolder(layout, layout.root, false);
    if (isDirectory(layout.root + "/src")) collectFolder(layout, layout.root + "/src", true);
    orderInoFiles(layout, main);
    layout.includeDirs.push_back(layout.root);
    return true;
}

// Sources come from src and its subfolders only. The include folder gives headers, and its place
// before src in includeDirs means it is searched first.
bool readPlatformioProject(SketchLayout& layout, std::string& error) {
    std::string ini;
    if (!readText(layout.root + "/platformio.ini", ini)) {
        error = "cannot read " + layout.root + "/platformio.ini";
        return false;
    }
    const std::string src = layout.root + "/src";
    if (!isDirectory(src)) {
        error = "no src folder in the PlatformIO project " + layout.root;
        return false;
    }
    collectFolder(layout, src, true);
    if (isDirectory(layout.root + "/include")) {
        append(layout.headers, filesIn(layout.root + "/include", kHeaderExtensions, true));
        layout.includeDirs.push_back(layout.root + "/include");
    }
    layout.includeDirs.push_back(src);
    // A project need not have an .ino file named after its folder; orderInoFiles then leaves the
    // files in alphabetical order.
    orderInoFiles(layout, src + "/" + layout.name + ".ino");
    const BuildFlags flags = platformioBuildFlags(ini);
    layout.definitions = flags.definitions;
    for (const std::string& dir : flags.includeDirs) {
        // A relative -I folder is taken from the project folder, not from where the tool was
        // started. front() needs a non-empty string, which platformioBuildFlags ensures.
        layout.includeDirs.push_back(dir.front() == '/' ? dir : absolutePath(layout.root + "/" + dir));
    }
    // Flags with no effect here are not an error; they are kept as notes, which main prints in
    // verbose mode.
    for (const std::string& flag : flags.ignored) layout.notes.push_back("build flag not applied: " + flag);
    if (isDirectory(layout.root + "/lib")) layout.libraryFolders.push_back(layout.root + "/lib");
    return true;
}

// Here root is the file itself, not a folder. Only this file is compiled: its neighbours are not
// collected, but its folder is an include folder, so headers beside it can be found.
bool readSingleFile(SketchLayout& layout, std::string& error) {
    const std::string ext = extension(layout.root);
    if (ext == ".ino" || ext == ".pde") {
        layout.inoFiles.push_back(layout.root);
    } else if (ext == ".cpp" || ext == ".cc" || ext == ".cxx") {
        layout.sources.push_back(layout.root);
    } else {
        error = layout.root + " is not a sketch: give a sketch folder, a PlatformIO project, or an .ino or .cpp file";
        return false;
    }
    // Replaces the name set by readLayout, which still has the extension: Blink.ino becomes Blink.
    layout.name = stem(layout.root);
    layout.includeDirs.push_back(parentPath(layout.root));
    return true;
}

}  // namespace

// Tells the kinds apart in a fixed order: a file, then a folder with platformio.ini, then an
// Arduino folder. A folder with both platformio.ini and a matching .ino file is thus read as a
// PlatformIO project. On failure error is set and layout may be only partly filled.
bool readLayout(const std::string& argument, SketchLayout& layout, std::string& error) {
    // Starts from an empty layout, because the readers add to its lists and entries from an
    // earlier call would remain.
    layout = SketchLayout{};
    layout.root = absolutePath(argument);
    layout.name = fileName(layout.root);
    if (isFile(layout.root)) return readSingleFile(layout, error);
    if (!isDirectory(layout.root)) {
        error = "cannot find the sketch " + argument;
        return false;
    }
    if (isFile(layout.root + "/platformio.ini")) return readPlatformioProject(layout, error);
    return readArduinoFolder(layout, error);
}

}  // namespace sketch
