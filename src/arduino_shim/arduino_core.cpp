// The Arduino core's clock on the host: millis, micros, delay and yield.
#include <algorithm>
#include <chrono>
#include <thread>

#include "Arduino.h"
#include "zepa.h"

namespace {

using Clock = std::chrono::steady_clock;

// The origin of millis(), read during static initialisation, just before main.
const Clock::time_point kStart = Clock::now();

constexpr uint64_t kDelaySliceMs = 5;

uint64_t elapsedNs() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - kStart).count());
}

}  // namespace

unsigned long millis() { return static_cast<unsigned long>(elapsedNs()) / 1000 / 1000; }

unsigned long micros() { return static_cast<unsigned long>(elapsedNs()) / 1000; }

void delay(uint32_t ms) {
    const unsigned long due = millis() + ms;
    zepa::service();
    for (unsigned long now = millis(); now < due; now = millis()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<uint64_t>(due - now, kDelaySliceMs)));
        zepa::service();
    }
}

void delayMicroseconds(uint32_t us) {
    const unsigned long due = micros() + us;
    while (micros() < due) {
    }
}

void yield() { zepa::service(); }
