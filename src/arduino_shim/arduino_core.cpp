// The Arduino core's clock on the host: millis, micros, delay and yield. The
// runtime owns the clock (the wall clock or a virtual one); these ask it.
#include "Arduino.h"
#include "zepa.h"

namespace {
constexpr uint64_t kMicrosPerMilli = 1000;
}  // namespace

unsigned long millis() { return static_cast<unsigned long>(zepa::clockMicros() / kMicrosPerMilli); }

unsigned long micros() { return static_cast<unsigned long>(zepa::clockMicros()); }

// As on the board, delay() and yield() are the FreeRTOS task's own waits.
void delay(uint32_t ms) { vTaskDelay(ms / portTICK_PERIOD_MS); }

void delayMicroseconds(uint32_t us) { zepa::wait(us); }

void yield() { vTaskYield(); }
