// Runs CMake on a sketch's project: configures it once, then builds it; the
// build tool then recompiles only what changed.
#pragma once
#include <string>
#include <vector>

#include "sketch_project.h"
#include "tool_paths.h"

namespace sketch {

struct BuildResult {
    bool ok = false;
    std::string output;  // what the build printed (empty when it went straight to the terminal)
};

BuildResult buildProject(const SketchProject& project, const ToolPaths& paths, bool verbose);

// Runs a program, its output captured (or, when show is true, left on the terminal); the exit status.
int runCommand(const std::vector<std::string>& command, bool show, std::string& output);

}  // namespace sketch
