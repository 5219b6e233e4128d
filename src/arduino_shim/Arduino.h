// The Arduino core calls as the ESP32 boards offer them, on the host.
// `long` is 64-bit here; sketches keep their values within 32 bits, as on the board.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

constexpr uint8_t LOW = 0;
constexpr uint8_t HIGH = 1;
constexpr uint8_t INPUT = 1;
constexpr uint8_t OUTPUT = 3;

// Time and waits, on the runtime's clock.
unsigned long millis();
unsigned long micros();
void delay(uint32_t ms);
void delayMicroseconds(uint32_t us);
void yield();

long random(long max);
long random(long min, long max);
void randomSeed(unsigned long seed);

void pinMode(uint8_t pin, uint8_t mode);
void digitalWrite(uint8_t pin, uint8_t value);

// Byte output with printf; the base of the serial port and of the display.
class Print {
public:
    virtual ~Print() = default;
    virtual size_t write(uint8_t c) = 0;
    virtual size_t write(const uint8_t* buffer, size_t size);

    size_t printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    size_t print(const char* s);
    size_t println(const char* s);
};

// The serial port: standard output, carriage returns dropped, flushed per line.
class HardwareSerial : public Print {
public:
    constexpr HardwareSerial() = default;
    void begin(unsigned long) {}
    size_t write(uint8_t c) override;
    size_t write(const uint8_t* buffer, size_t size) override;
};

extern HardwareSerial Serial;
