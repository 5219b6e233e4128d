// The program entry: the runtime runs the sketch's setup() once, then its loop()
// until something calls exit. Between two loop() calls the loop task yields:
// the sketch's tasks that are due take their turns and the service pump runs.
#include <cstdlib>

#include "esp32-hal.h"
#include "zepa.h"

namespace {
void shutdownAtExit() { zepa::shutdown(); }
}  // namespace

int main(int argc, char** argv) {
    zepa::initialize(argc, argv);
    std::atexit(shutdownAtExit);
    setup();
    for (;;) {
        loop();
        yield();
    }
}
