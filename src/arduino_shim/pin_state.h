// What the pin calls share: which pins LEDC holds, and the backlight pin.
#pragma once
#include <cstdint>

namespace arduino_pins {

// The ESP32's GPIO numbers are 0 to 39.
constexpr uint8_t kPinCount = 40;

// LEDC takes a pin from digital output (digitalWrite then does nothing) ...
void handToLedc(uint8_t pin);
// ... and pinMode takes it back.
void detachFromLedc(uint8_t pin);

bool isBacklight(uint8_t pin);

}  // namespace arduino_pins
