// The SPI buses. Nothing is attached to them on the host: transfers send into
// the void and read zeros. A bus records its number, its pins and settings.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "Arduino.h"

#define FSPI 1
#define HSPI 2
#define VSPI 3

#define SPI_MODE0 0
#define SPI_MODE1 1
#define SPI_MODE2 2
#define SPI_MODE3 3

#define SPI_CLOCK_DIV2 0x00101001
#define SPI_CLOCK_DIV4 0x00241001
#define SPI_CLOCK_DIV8 0x004c1001
#define SPI_CLOCK_DIV16 0x009c1001
#define SPI_CLOCK_DIV32 0x013c1001
#define SPI_CLOCK_DIV64 0x027c1001
#define SPI_CLOCK_DIV128 0x04fc1001

class SPISettings {
public:
    SPISettings() = default;
    SPISettings(uint32_t clock, uint8_t bitOrder, uint8_t dataMode)
        : clock(clock), bitOrder(bitOrder), dataMode(dataMode) {}
    uint32_t clock = 1000000;
    uint8_t bitOrder = MSBFIRST;
    uint8_t dataMode = SPI_MODE0;
};

class SPIClass {
public:
    explicit SPIClass(uint8_t bus = HSPI) : bus_(bus) {}

    // All pins -1: the bus's own pins (VSPI 18/19/23/5, the others 14/12/13/15).
    // A bus already begun ignores a second begin until end(), which releases the pins.
    bool begin(int8_t sck = -1, int8_t miso = -1, int8_t mosi = -1, int8_t ss = -1);
    void end();

    void setHwCs(bool) {}
    void setBitOrder(uint8_t bitOrder) { settings_.bitOrder = bitOrder; }
    void setDataMode(uint8_t dataMode) { settings_.dataMode = dataMode; }
    void setFrequency(uint32_t frequency) { settings_.clock = frequency; }
    void setClockDivider(uint32_t) {}
    uint32_t getClockDivider() const { return 0; }

    void beginTransaction(SPISettings settings) { settings_ = settings; }
    void endTransaction() {}
    uint8_t transfer(uint8_t) { return 0; }
    uint16_t transfer16(uint16_t) { return 0; }
    uint32_t transfer32(uint32_t) { return 0; }
    void transfer(void* data, uint32_t size);
    void transferBytes(const uint8_t* data, uint8_t* out, uint32_t size);
    void transferBits(uint32_t, uint32_t* out, uint8_t) {
        if (out) *out = 0;
    }
    void write(uint8_t) {}
    void write16(uint16_t) {}
    void write32(uint32_t) {}
    void writeBytes(const uint8_t*, uint32_t) {}
    void writePixels(const void*, uint32_t) {}
    void writePattern(const uint8_t*, uint8_t, uint32_t) {}

    // What the bus was given, for the layer's own devices.
    uint8_t bus() const { return bus_; }
    int8_t sck() const { return sck_; }
    int8_t miso() const { return miso_; }
    int8_t mosi() const { return mosi_; }
    int8_t ss() const { return ss_; }

private:
    uint8_t bus_;
    bool started_ = false;
    int8_t sck_ = -1;
    int8_t miso_ = -1;
    int8_t mosi_ = -1;
    int8_t ss_ = -1;
    SPISettings settings_;
};

extern SPIClass SPI;
