// The sketch's clock: the host's steady clock from program start. Waits sleep
// in slices with a pass of the service pump after each.
#include <algorithm>
#include <chrono>
#include <thread>

#include "zepa.h"

namespace zepa {
namespace {

using Clock = std::chrono::steady_clock;

// The origin of the clock, read during static initialisation, just before main.
const Clock::time_point kStart = Clock::now();

constexpr uint64_t kMicrosPerMilli = 1000;
constexpr uint64_t kWaitSliceMs = 5;

uint64_t clockMillis() { return clockMicros() / kMicrosPerMilli; }

}  // namespace

bool virtualClock() { return false; }

uint64_t clockMicros() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - kStart).count());
}

// Waits are counted in whole milliseconds from the current millisecond.
void wait(uint64_t micros) {
    const uint64_t due = clockMillis() + micros / kMicrosPerMilli;
    service();
    for (uint64_t now = clockMillis(); now < due; now = clockMillis()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(due - now, kWaitSliceMs)));
        service();
    }
}

}  // namespace zepa
