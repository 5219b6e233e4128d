// The 2.8-inch launcher with a different way in for opened files: every "--queue PATH" pair
// is queued as a file dropped on the window would be, before setup() runs. This carries
// paths that a command line cannot (one that begins with "-"); all other arguments go to
// the runtime as usual.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "zepa.h"

int main(int argc, char** argv) {
    std::vector<char*> runtimeArgs;
    std::vector<const char*> queued;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--queue") == 0 && i + 1 < argc) {
            queued.push_back(argv[++i]);
        } else {
            runtimeArgs.push_back(argv[i]);
        }
    }
    runtimeArgs.push_back(nullptr);
    zepa::initialize(static_cast<int>(runtimeArgs.size() - 1), runtimeArgs.data());
    std::atexit(zepa::shutdown);
    for (const char* path : queued) {
        zepa::queueOpenedFile(path);
    }
    setup();
    for (;;) {
        loop();
        zepa::service();
    }
}
