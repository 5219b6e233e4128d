// Configuring and building the sketch's project with CMake.
#include "build_runner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "file_system.h"

namespace sketch {
namespace {

// Configures and builds a sketch's project by running CMake as child processes. buildProject
// configures only when the build directory holds neither a build.ninja nor a Makefile, then
// builds, and both steps go through runCommand, which appends captured output to the same result
// string. The helpers before it look tools up in PATH, assemble the configure command and format a
// command for display.
bool onPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        // An empty PATH entry is skipped, so the current directory is not searched through one.
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

std::vector<std::string> configureCommand(const SketchProject& project, const ToolPaths& paths) {
    std::vector<std::string> command = {paths.cmake, "-S", project.folder, "-B", project.buildDir,
                                        "-DZEPA_DIR=" + paths.packageDir, "-DCMAKE_BUILD_TYPE=RelWithDebInfo"};
    // Without ninja, CMake picks its own default generator, which is why buildProject looks for a
    // Makefile as well.
    if (onPath("ninja")) command.insert(command.end(), {"-G", "Ninja"});
    if (onPath("ccache")) {
        command.insert(command.end(), {"-DCMAKE_CXX_COMPILER_LAUNCHER=ccache", "-DCMAKE_C_COMPILER_LAUNCHER=ccache"});
    }
    return command;
}

std::string shown(const std::vector<std::string>& command) {
    std::string text;
    for (const std::string& word : command) text += (text.empty() ? "" : " ") + word;
    return text;
}

}  // namespace

int runCommand(const std::vector<std::string>& command, bool show, std::string& output) {
    int pipeFds[2];
    if (!show && pipe(pipeFds) != 0) return -1;
    // Text already buffered on stdout comes out before anything the child prints.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (!show) {
            dup2(pipeFds[1], STDOUT_FILENO);
            dup2(pipeFds[1], STDERR_FILENO);
            close(pipeFds[0]);
            close(pipeFds[1]);
        } else {
            // When shown, the child's stdout joins stderr, so the tool's own stdout stays free of
            // build messages.
            dup2(STDERR_FILENO, STDOUT_FILENO);
        }
        std::vector<char*> argv;
        // The pointers borrow the strings in command. No shell is involved, so spaces in a path
        // need no quoting.
        for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        std::fprintf(stderr, "zepa-sketch: cannot run %s (%s)\n", argv[0], std::strerror(errno));
        // Reached only if execvp failed. _exit leaves the parent's copied stdio buffers and exit
        // handlers alone.
        _exit(127);
    }
    if (!show) {
        // The parent must drop its write end, or read would never report end of file. Draining
        // comes before waitpid because a child blocked on a full pipe would never exit.
        close(pipeFds[1]);
        char buffer[4096];
        for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
            if (got > 0) output.append(buffer, static_cast<size_t>(got));
            else if (errno != EINTR) break;
        }
        close(pipeFds[0]);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Death by a signal is reported as 128 plus its number, so signal 9 gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

BuildResult buildProject(const SketchProject& project, const ToolPaths& paths, bool verbose) {
    BuildResult result;
    if (!isFile(project.buildDir + "/build.ninja") && !isFile(project.buildDir + "/Makefile")) {
        const std::vector<std::string> configure = configureCommand(project, paths);
        if (verbose) std::fprintf(stderr, "zepa-sketch: %s\n", shown(configure).c_str());
        if (runCommand(configure, verbose, result.output) != 0) return result;
    }
    std::vector<std::string> build = {paths.cmake, "--build", project.buildDir};
    if (verbose) {
        build.push_back("--verbose");
        std::fprintf(stderr, "zepa-sketch: %s\n", shown(build).c_str());
    }
    result.ok = runCommand(build, verbose, result.output) == 0;
    return result;
}

}  // namespace sketch
