// An SPI bus only records its number and the pins it was given.
#pragma once
#include <cstdint>

class SPIClass {
public:
    explicit SPIClass(uint8_t bus) : bus_(bus) {}
    void begin(int8_t sck = -1, int8_t miso = -1, int8_t mosi = -1, int8_t ss = -1) {
        sck_ = sck;
        miso_ = miso;
        mosi_ = mosi;
        ss_ = ss;
    }
    uint8_t bus() const { return bus_; }
    int8_t sck() const { return sck_; }
    int8_t miso() const { return miso_; }
    int8_t mosi() const { return mosi_; }
    int8_t ss() const { return ss_; }

private:
    uint8_t bus_;
    int8_t sck_ = -1;
    int8_t miso_ = -1;
    int8_t mosi_ = -1;
    int8_t ss_ = -1;
};

extern SPIClass SPI;
