// Host services: whether the network is there, server ports and the sketch's folders.
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "zepa_state.h"

namespace zepa {
namespace {

using namespace detail;

// Works out ports and folders from the options, with the environment and the program's name as
// fallbacks. sdFolder() builds on dataFolder(), so --data-dir moves the SD folder too unless
// --sd-dir is given.
constexpr uint16_t kFirstUnprivilegedPort = 1024;

std::string programName() {
    if (sketchName && *sketchName) return sketchName;
    const size_t slash = executable.rfind('/');
    return slash == std::string::npos ? executable : executable.substr(slash + 1);
}

std::string userDataHome() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as is an empty one.
    if (xdg && *xdg == '/') return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/share";
}

}  // namespace

bool offline() { return options.offline; }

uint16_t hostPort(uint16_t boardPort) {
    if (boardPort == 0 || boardPort >= kFirstUnprivilegedPort) return boardPort;
    const int32_t shifted = boardPort + options.portOffset;
    // With offset 8000, port 80 becomes 8080. A sum above 65535 would wrap in 16 bits, so the
    // board's port is kept.
    return static_cast<uint16_t>(shifted <= 65535 ? shifted : boardPort);
}

std::string dataFolder() {
    if (!options.dataDir.empty()) return options.dataDir;
    return userDataHome() + "/zepa/" + programName();
}

bool makeFolders(const std::string& path) {
    // Starting at 1 skips a leading slash: "/a/b" creates "/a", then "/a/b". Parents come first
    // because mkdir() makes one level only.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (!part.empty() && mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) return true;
    }
}

std::string sdFolder() { return options.sdDir.empty() ? dataFolder() + "/sd" : options.sdDir; }

}  // namespace zepa
