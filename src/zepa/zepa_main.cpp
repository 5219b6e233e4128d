// The program entry: the runtime runs the sketch's setup() once, then its loop()
// until something calls exit. Between two loop() calls the loop task yields:
// the sketch's tasks that are due take their turns and the service pump runs.
#include <cstdio>
#include <cstdlib>

#include "esp32-hal.h"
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
        yield();
    }
}
