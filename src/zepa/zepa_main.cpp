// The program entry: the runtime runs the sketch's setup() once, then its loop()
// alternating with the service pump, until something calls exit.
#include <cstdlib>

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
        zepa::service();
    }
}
