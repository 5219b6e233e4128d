// Locating the package the tool builds against, and the cache folder.
#include "tool_paths.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "file_system.h"
#include "tool_config.h"

namespace sketch {
namespace {

// Set by the build: the build's own package, the source tree's headers, the
// compiler's include folders and the cmake program.
constexpr char kBuildPackageDir[] = ZEPA_TOOL_BUILD_PACKAGE_DIR;
constexpr char kBuildIncludeDirs[] = ZEPA_TOOL_BUILD_INCLUDE_DIRS;
constexpr char kSystemIncludeDirs[] = ZEPA_TOOL_SYSTEM_INCLUDE_DIRS;
constexpr char kCmake[] = ZEPA_TOOL_CMAKE;

// Splits at semicolons and drops empty items: "a;;b;" gives a and b, and an empty list gives none.
std::vector<std::string> splitList(const std::string& list) {
    std::vector<std::string> items;
    std::istringstream in(list);
    for (std::string item; std::getline(in, item, ';');) {
        if (!item.empty()) items.push_back(item);
    }
    return items;
}

// On Linux /proc/self/exe links to the running program, even when argv0 is a bare name found
// through PATH. argv0 serves only when the link can't be read.
std::string ownFolder(const char* argv0) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return parentPath(error ? absolutePath(argv0) : self.string());
}

}  // namespace

ToolPaths locateTool(const char* argv0) {
    ToolPaths paths;
    paths.systemIncludeDirs = splitList(kSystemIncludeDirs);
    // The path fixed at build time may not exist on this machine; then the bare name is used.
    paths.cmake = isFile(kCmake) ? kCmake : "cmake";
    // For /opt/zepa/bin/zepa-sketch the prefix is /opt/zepa.
    const std::string prefix = parentPath(ownFolder(argv0));
    const std::string installed = prefix + "/lib/cmake/ZEPA";
    // This one test picks both the package and the headers, so the two come from the same copy.
    if (isFile(installed + "/ZEPAConfig.cmake")) {
        paths.packageDir = installed;
        paths.layerIncludeDirs = {prefix + "/include/zepa"};
    } else {
        paths.packageDir = kBuildPackageDir;
        paths.layerIncludeDirs = splitList(kBuildIncludeDirs);
    }
    return paths;
}

std::string cacheRoot() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    // A relative XDG_CACHE_HOME is ignored, as the cache would then depend on the current folder.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/zepa";
    const char* home = std::getenv("HOME");
    // With HOME unset or empty the result is /tmp/.cache/zepa.
    return std::string(home && home[0] ? home : "/tmp") + "/.cache/zepa";
}

}  // namespace sketch
