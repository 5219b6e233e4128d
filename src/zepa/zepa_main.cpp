// The program entry: the runtime runs the sketch's setup() once, then its loop()
// alternating with the service pump, until something calls exit.
#include <cstdio>
#include <cstdlib>

#include "zepa_state.h"

namespace {

// A sketch may end the run itself with exit(); a failed check still decides the status.
void concludeAtExit() {
    const int status = zepa::detail::concludeRun(zepa::kExitSuccess);
    if (status == zepa::kExitSuccess) return;
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace

int main(int argc, char** argv) {
    zepa::initialize(argc, argv);
    std::atexit(concludeAtExit);
    setup();
    for (;;) {
        loop();
        zepa::service();
    }
}
