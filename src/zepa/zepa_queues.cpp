// Host queues and hooks: opened files from the command line, drops and the
// desktop menu; callbacks for a host layer.
#include "zepa_state.h"

namespace zepa {

using namespace detail;

void setPlatformHooks(const PlatformHooks& newHooks) { hooks = newHooks; }

void queueOpenedFile(const char* path) {
    if (path && path[0] != '\0') openedFiles.emplace_back(path);
}

bool takeOpenedFile(std::string& out) {
    service();
    if (openedFiles.empty()) return false;
    out = std::move(openedFiles.front());
    openedFiles.pop_front();
    if (hooks.fileOpened) hooks.fileOpened(out.c_str());
    return true;
}

}  // namespace zepa
