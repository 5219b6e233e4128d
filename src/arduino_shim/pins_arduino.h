// The pin names of the ESP32 Dev Module. LED_BUILTIN is not among them, as on that board.
#pragma once
#include <stdint.h>

// Names GPIO numbers as constants with internal linkage, so every source file that includes them
// has its own copy and none clash at link time.
static const uint8_t TX = 1;
static const uint8_t RX = 3;
// Pin 21 is also the default backlight pin in gpio.cpp.
static const uint8_t SDA = 21;
static const uint8_t SCL = 22;
// These four match the VSPI defaults in spi.cpp; keep both in step.
static const uint8_t SS = 5;
static const uint8_t MOSI = 23;
static const uint8_t MISO = 19;
static const uint8_t SCK = 18;

// The numbering has gaps, and an index is not a GPIO number: A10 is 4.
static const uint8_t A0 = 36;
static const uint8_t A3 = 39;
static const uint8_t A4 = 32;
static const uint8_t A5 = 33;
static const uint8_t A6 = 34;
static const uint8_t A7 = 35;
static const uint8_t A10 = 4;
static const uint8_t A11 = 0;
static const uint8_t A12 = 2;
static const uint8_t A13 = 15;
static const uint8_t A14 = 13;
static const uint8_t A15 = 12;
static const uint8_t A16 = 14;
static const uint8_t A17 = 27;
static const uint8_t A18 = 25;
static const uint8_t A19 = 26;

// These repeat pins named above: T0 and A10 are both 4.
static const uint8_t T0 = 4;
static const uint8_t T1 = 0;
static const uint8_t T2 = 2;
static const uint8_t T3 = 15;
static const uint8_t T4 = 13;
static const uint8_t T5 = 12;
static const uint8_t T6 = 14;
static const uint8_t T7 = 27;
static const uint8_t T8 = 33;
static const uint8_t T9 = 32;

static const uint8_t DAC1 = 25;
static const uint8_t DAC2 = 26;
