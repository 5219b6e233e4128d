// The Arduino core on the host: clock, delay, random numbers, pins, SPI and Serial.
#include <cstdio>

#include "Arduino.h"
#include "SPI.h"
#include "zepa.h"

namespace {

constexpr uint64_t kMicrosPerMilli = 1000;
constexpr size_t kPinCount = 64;

uint32_t randomState = 0x9E3779B9u;
bool pinLevels[kPinCount] = {};

uint32_t nextRandom() {
    uint32_t x = randomState;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    randomState = x;
    return x;
}

// A bound whose low 32 bits are zero cannot divide; the full 32-bit range is
// the closest meaningful span, so the value is the generator's output itself.
uint64_t randomBelow(uint32_t span) {
    const uint32_t x = nextRandom();
    return span == 0 ? x : x % span;
}

}  // namespace

HardwareSerial Serial;
SPIClass SPI(3);

unsigned long millis() { return static_cast<unsigned long>(zepa::clockMicros() / kMicrosPerMilli); }
unsigned long micros() { return static_cast<unsigned long>(zepa::clockMicros()); }
void delay(uint32_t ms) { zepa::wait(ms * kMicrosPerMilli); }
void delayMicroseconds(uint32_t us) { zepa::wait(us); }
void yield() { zepa::service(); }

long random(long max) {
    if (max <= 0) return 0;
    return static_cast<long>(randomBelow(static_cast<uint32_t>(max)));
}

long random(long min, long max) {
    if (max <= min) return min;
    const uint32_t span = static_cast<uint32_t>(static_cast<unsigned long>(max) - static_cast<unsigned long>(min));
    return static_cast<long>(static_cast<unsigned long>(min) + randomBelow(span));
}

void randomSeed(unsigned long seed) {
    const uint32_t low = static_cast<uint32_t>(seed);
    if (low != 0) randomState = low;
}

void pinMode(uint8_t, uint8_t) {}

void digitalWrite(uint8_t pin, uint8_t value) {
    if (pin < kPinCount) pinLevels[pin] = value != 0;
}

size_t HardwareSerial::write(uint8_t c) {
    if (c == '\r') return 1;
    std::fputc(c, stdout);
    if (c == '\n') std::fflush(stdout);
    zepa::watchSerial(static_cast<char>(c));
    return 1;
}

size_t HardwareSerial::write(const uint8_t* buffer, size_t size) {
    for (size_t i = 0; i < size; ++i) write(buffer[i]);
    return size;
}
