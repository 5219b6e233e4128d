// Where zepa-sketch finds the ZEPA package and keeps its builds. Started from
// an installed copy (PREFIX/bin), it uses PREFIX/lib/cmake/ZEPA and the headers
// in PREFIX/include/zepa; started from the build folder, the build's package
// and the source tree's headers.
#pragma once
#include <string>
#include <vector>

namespace sketch {

struct ToolPaths {
    std::string packageDir;  // the folder of ZEPAConfig.cmake
    std::vector<std::string> layerIncludeDirs;
    std::vector<std::string> systemIncludeDirs;
    std::string cmake;
};

ToolPaths locateTool(const char* argv0);

// $XDG_CACHE_HOME/zepa, else ~/.cache/zepa.
std::string cacheRoot();

}  // namespace sketch
