// Digital pins and their interrupts. Pins read as the unwired chip reads them:
// a pulled-up input HIGH, an output the level last written, anything else LOW,
// except GPIO0, which the board pulls up (the BOOT key).
#pragma once
#include <stdint.h>

#define LOW 0x0
#define HIGH 0x1

#define INPUT 0x01
#define OUTPUT 0x03
#define PULLUP 0x04
#define INPUT_PULLUP 0x05
#define PULLDOWN 0x08
#define INPUT_PULLDOWN 0x09
#define OPEN_DRAIN 0x10
#define OUTPUT_OPEN_DRAIN 0x13
#define ANALOG 0xC0

#define DISABLED 0x00
#define RISING 0x01
#define FALLING 0x02
#define CHANGE 0x03
#define ONLOW 0x04
#define ONHIGH 0x05
#define ONLOW_WE 0x0C
#define ONHIGH_WE 0x0D

#define NOT_AN_INTERRUPT -1
#define digitalPinToInterrupt(p) ((p) < 40 ? (p) : -1)
#define digitalPinIsValid(p) ((p) < 40)

void pinMode(uint8_t pin, uint8_t mode);
void digitalWrite(uint8_t pin, uint8_t value);
int digitalRead(uint8_t pin);

void attachInterrupt(uint8_t pin, void (*handler)(void), int mode);
void attachInterruptArg(uint8_t pin, void (*handler)(void*), void* arg, int mode);
void detachInterrupt(uint8_t pin);

// The pin whose level is the panel's backlight on the board being simulated
// (its writes and PWM duty dim the window); set before setup() by the build.
namespace zepa::board {
void setBacklightPin(uint8_t pin);
}
