// Runs zepa-sketch (from the build folder or an installed copy) with a cache
// and a home folder of the test's own, so that nothing of the user's is used.
#pragma once
#include <string>
#include <vector>

#include "process.h"
#include "temp_dir.h"

namespace st {

constexpr int kBuildTimeoutMs = 300000;

class SketchTool {
public:
    explicit SketchTool(std::string program = ZEPA_SKETCH) : program_(std::move(program)) {}

    zt::RunResult run(const std::vector<std::string>& args) const;
    std::string cache() const { return home_.file("cache"); }
    const zt::TempDir& home() const { return home_; }

private:
    std::string program_;
    zt::TempDir home_;
};

// A fixture sketch or folder in the test tree.
std::string fixture(const std::string& name);

// The lines of text, without their line feeds.
std::vector<std::string> lines(const std::string& text);

}  // namespace st
