/*
 * Runs the tool with its home and cache moved into the test's temporary folder, and splits what it
 * prints into lines for the tests to compare.
 */
#include "sketch_run.h"

#include <sstream>

namespace st {

zt::RunResult SketchTool::run(const std::vector<std::string>& args) const {
    zt::RunOptions options;
    options.env = {"XDG_CACHE_HOME=" + cache(), "HOME=" + home_.path()};
    options.timeoutMs = kBuildTimeoutMs;
    return zt::runProgram(program_, args, options);
}

std::string fixture(const std::string& name) { return std::string(SKETCH_FIXTURES) + "/" + name; }

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    // A final line feed adds no empty line, and empty text gives an empty list, on which back()
    // must not be called.
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

}  // namespace st
