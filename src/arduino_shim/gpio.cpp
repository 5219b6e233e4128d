// Digital pins: modes, levels as the unwired board reads them, the backlight
// pin, interrupts (accepted, never raised), and the bit-banging helpers.
#include <cstdio>

#include "Arduino.h"
#include "pin_state.h"
#include "zepa.h"

namespace {

using arduino_pins::kPinCount;

// The board's own pull-up on GPIO0 (the BOOT key); GPIO 34-39 have no pulls.
constexpr uint8_t kBootPin = 0;
constexpr uint8_t kFirstInputOnlyPin = 34;
constexpr uint8_t kDefaultBacklightPin = 21;

struct Pin {
    uint8_t mode = 0;  // 0: never set by pinMode
    bool level = false;
    bool ledc = false;
    bool warned = false;
};

Pin pins[kPinCount];
uint8_t backlightPin = kDefaultBacklightPin;

bool valid(uint8_t pin) { return pin < kPinCount; }

bool pulledUp(uint8_t pin, uint8_t mode) {
    if (pin >= kFirstInputOnlyPin) return false;
    return (mode & PULLUP) != 0 || (pin == kBootPin && (mode & PULLDOWN) == 0);
}

// Writes to a pin that is not a digital output change nothing, as in the 3.x core;
// the first such write on each pin is reported.
void reportIgnoredWrite(uint8_t pin) {
    if (pins[pin].warned) return;
    pins[pin].warned = true;
    std::fprintf(stderr, "zepa: digitalWrite(%u): pin %u is not set as an output\n", pin, pin);
}

}  // namespace

namespace zepa::board {
void setBacklightPin(uint8_t pin) { backlightPin = pin; }
}  // namespace zepa::board

namespace arduino_pins {
void handToLedc(uint8_t pin) {
    if (valid(pin)) pins[pin].ledc = true;
}
void detachFromLedc(uint8_t pin) {
    if (valid(pin)) pins[pin].ledc = false;
}
bool isBacklight(uint8_t pin) { return pin == backlightPin; }
}  // namespace arduino_pins

void pinMode(uint8_t pin, uint8_t mode) {
    if (!valid(pin)) return;
    if (pins[pin].ledc) ledcDetach(pin);
    pins[pin].mode = mode;
}

void digitalWrite(uint8_t pin, uint8_t value) {
    if (!valid(pin)) return;
    Pin& state = pins[pin];
    if ((state.mode & OUTPUT) != OUTPUT || state.ledc) {
        reportIgnoredWrite(pin);
        return;
    }
    state.level = value != LOW;
    if (arduino_pins::isBacklight(pin)) zepa::setBacklight(state.level ? 255 : 0);
}

int digitalRead(uint8_t pin) {
    if (!valid(pin)) return LOW;
    const Pin& state = pins[pin];
    if ((state.mode & OUTPUT) == OUTPUT) return state.level ? HIGH : LOW;
    return pulledUp(pin, state.mode) ? HIGH : LOW;
}

void attachInterrupt(uint8_t, void (*)(void), int) {}
void attachInterruptArg(uint8_t, void (*)(void*), void*, int) {}
void detachInterrupt(uint8_t) {}

unsigned long pulseIn(uint8_t, uint8_t, unsigned long) { return 0; }
unsigned long pulseInLong(uint8_t, uint8_t, unsigned long) { return 0; }

void shiftOut(uint8_t dataPin, uint8_t clockPin, uint8_t bitOrder, uint8_t value) {
    for (int i = 0; i < 8; ++i) {
        const int shift = bitOrder == LSBFIRST ? i : 7 - i;
        digitalWrite(dataPin, (value >> shift) & 1);
        digitalWrite(clockPin, HIGH);
        digitalWrite(clockPin, LOW);
    }
}

uint8_t shiftIn(uint8_t dataPin, uint8_t clockPin, uint8_t bitOrder) {
    uint8_t value = 0;
    for (int i = 0; i < 8; ++i) {
        digitalWrite(clockPin, HIGH);
        const int shift = bitOrder == LSBFIRST ? i : 7 - i;
        value |= static_cast<uint8_t>(digitalRead(dataPin) << shift);
        digitalWrite(clockPin, LOW);
    }
    return value;
}
