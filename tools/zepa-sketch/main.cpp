// zepa-sketch: builds an Arduino sketch, a single file or a PlatformIO project
// against the ZEPA layer for one board, cached per sketch and board, then runs
// it with the options given after --.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "build_runner.h"
#include "command_line.h"
#include "file_system.h"
#include "ino_preprocessor.h"
#include "library_finder.h"
#include "sketch_layout.h"
#include "sketch_project.h"
#include "tool_paths.h"

namespace {

using namespace sketch;

// Exit statuses: 1 for a failed conversion, lookup, build or start, 2 for a bad command line,
// sketch or library folder.
constexpr int kBuildFailed = 1;
constexpr int kUsageError = 2;

[[noreturn]] void fail(int status, const std::string& message) {
    std::fprintf(stderr, "zepa-sketch: %s\n", message.c_str());
    std::exit(status);
}

// The .ino conversion the build runs: the first input is the main file, the
// others follow by name. The output is always written, so that it is newer
// than the inputs that made the build run it.
int preprocess(const CommandLine& commandLine) {
    std::vector<std::string> inputs = commandLine.preprocessInputs;
    // The first input keeps its place as the main file. At least one input is required, since
    // begin() + 1 is not valid on an empty list.
    std::sort(inputs.begin() + 1, inputs.end(), [](const std::string& a, const std::string& b) { return fileName(a) < fileName(b); });
    std::vector<InoFile> files;
    for (const std::string& input : inputs) {
        // The absolute path goes into the #line directives, so messages name the right file
        // whatever folder the compiler runs in.
        InoFile file{absolutePath(input), ""};
        if (!readText(input, file.text)) fail(kBuildFailed, "cannot read " + input);
        files.push_back(file);
    }
    if (!writeText(commandLine.preprocessOutput, preprocessIno(files))) {
        fail(kBuildFailed, "cannot write " + commandLine.preprocessOutput);
    }
    return 0;
}

std::string searchedFolders(const IncludeSearch& search) {
    std::string text = "the ZEPA layer";
    for (const std::string& dir : search.libraryFolders) text += ", " + dir;
    return text;
}

// The order is the search order: the project's own folders, those from the command line, then the
// one in the home folder. When two folders hold an equally good match, the earlier one is used.
std::vector<std::string> libraryFolders(const CommandLine& commandLine, const SketchLayout& layout) {
    std::vector<std::string> folders = layout.libraryFolders;
    for (const std::string& dir : commandLine.libraryFolders) {
        // A folder the user named must exist, while a missing Arduino/libraries folder is passed
        // over in silence.
        if (!isDirectory(dir)) fail(kUsageError, "no library folder " + dir);
        folders.push_back(absolutePath(dir));
    }
    const char* home = std::getenv("HOME");
    // getenv gives null when HOME is not set, and a string must not be built from that.
    if (home && isDirectory(std::string(home) + "/Arduino/libraries")) folders.push_back(std::string(home) + "/Arduino/libraries");
    return folders;
}

// Headers are scanned along with the sources, as a library may be included only from a header of
// the sketch.
std::vector<Library> resolveLibraries(const SketchLayout& layout, const IncludeSearch& search) {
    std::vector<std::string> files = layout.inoFiles;
    files.insert(files.end(), layout.sources.begin(), layout.sources.end());
    files.insert(files.end(), layout.headers.begin(), layout.headers.end());
    const LibraryScan scan = findLibraries(files, search);
    for (const MissingHeader& missing : scan.missing) {
        std::fprintf(stderr, "%s:%d: zepa-sketch: %s not found; searched %s\n", missing.file.c_str(), missing.line,
                     missing.name.c_str(), searchedFolders(search).c_str());
    }
    // Exits only after the loop, so the user sees all missing headers at once.
    if (!scan.missing.empty()) std::exit(kBuildFailed);
    return scan.libraries;
}

// Headers the compiler could not find (inside #if blocks the scan leaves them
// to it): "fatal error: NAME: No such file or directory".
void explainMissingHeaders(const std::string& output, const IncludeSearch& search) {
    const std::string before = "fatal error: ";
    const std::string after = ": No such file or directory";
    std::set<std::string> reported;
    for (size_t at = output.find(before); at != std::string::npos; at = output.find(before, at + 1)) {
        const size_t start = at + before.size();
        const size_t end = output.find(after, start);
        // Both parts must be on the same line; otherwise another fatal error would be joined to
        // the text of a later message. From "a.cpp:3:10: fatal error: Foo.h: No such file or
        // directory" the name is Foo.h.
        if (end == std::string::npos || output.find('\n', start) < end) continue;
        const std::string name = output.substr(start, end - start);
        // Several sources may stop at the same header, which is explained once.
        if (reported.insert(name).second) {
            std::fprintf(stderr, "zepa-sketch: %s not found; searched %s\n", name.c_str(), searchedFolders(search).c_str());
        }
    }
}

// Replaces this process with the sketch, so the sketch gets the terminal, the signals and the exit
// status directly. The pointers in argv refer to the strings of program and options, which must
// stay unchanged until execv.
[[noreturn]] void runProgram(const std::string& program, const std::vector<std::string>& options) {
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& option : options) argv.push_back(const_cast<char*>(option.c_str()));
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    // A successful execv discards the buffers of this process, and unwritten output with them.
    std::fflush(stdout);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails, as it does not return otherwise.
    fail(kBuildFailed, "cannot start " + program + " (" + std::strerror(errno) + ")");
}

}  // namespace

// After the command line is read, the work goes in a fixed order: layout, libraries, project,
// build, run. Each step needs the results of the ones before it, and a failure ends the program
// with a message.
int main(int argc, char** argv) {
    CommandLine commandLine;
    std::string error;
    if (!parseCommandLine(argc, argv, commandLine, error)) {
        std::fprintf(stderr, "zepa-sketch: %s\n%s", error.c_str(), kUsage);
        return kUsageError;
    }
    if (commandLine.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // The build calls the tool in this mode for the .ino conversion alone, so it must return
    // before any sketch is looked for.
    if (!commandLine.preprocessOutput.empty()) return preprocess(commandLine);

    SketchLayout layout;
    if (!readLayout(commandLine.sketch, layout, error)) fail(kUsageError, error);
    if (commandLine.verbose) {
        for (const std::string& note : layout.notes) std::fprintf(stderr, "zepa-sketch: %s\n", note.c_str());
    }
    const ToolPaths paths = locateTool(argv[0]);
    // The values follow the order of the fields in IncludeSearch. All are lists of strings, so the
    // compiler would not notice a swap.
    const IncludeSearch search{layout.includeDirs, paths.layerIncludeDirs, paths.systemIncludeDirs,
                               libraryFolders(commandLine, layout)};
    const std::vector<Library> libraries = resolveLibraries(layout, search);
    if (commandLine.verbose) {
        for (const Library& library : libraries) {
            std::fprintf(stderr, "zepa-sketch: using library %s (%s)\n", library.name.c_str(), library.root.c_str());
        }
    }

    const SketchProject project = projectFor(layout, commandLine.board, paths.packageDir, cacheRoot());
    // The folder must exist before the file is written. An unchanged CMakeLists.txt keeps its
    // time, so a repeated run does not make it look newer than what was built from it.
    if (!makeDirectories(project.folder) ||
        !writeIfChanged(project.folder + "/CMakeLists.txt", projectText(layout, libraries, commandLine.board, project.target))) {
        fail(kBuildFailed, "cannot write the build project in " + project.folder);
    }
    const BuildResult build = buildProject(project, paths, commandLine.verbose);
    if (!build.ok) {
        // The compiler's own output comes first, then the explanation of missing headers, then the
        // line that ends the program.
        std::fputs(build.output.c_str(), stderr);
        explainMissingHeaders(build.output, search);
        fail(kBuildFailed, "the build of " + layout.root + " failed");
    }
    if (commandLine.buildOnly) {
        // The path goes to stdout while the messages above go to stderr, so a script can capture
        // it.
        std::printf("%s\n", project.program.c_str());
        return 0;
    }
    runProgram(project.program, commandLine.runOptions);
}
