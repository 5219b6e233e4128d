// The resistive touch controller: turns the runtime's simulated finger into raw
// 0-4095 readings, as the real controller reports them. Every query samples
// the finger afresh.
#pragma once
#include <cstdint>

#include "SPI.h"

class TS_Point {
public:
    TS_Point() : x(0), y(0), z(0) {}
    TS_Point(int16_t x, int16_t y, int16_t z) : x(x), y(y), z(z) {}
    bool operator==(TS_Point p) const { return x == p.x && y == p.y && z == p.z; }
    bool operator!=(TS_Point p) const { return !(*this == p); }
    int16_t x, y, z;
};

// The name the board definition has always used for a reading.
using TouchPoint = TS_Point;

class XPT2046_Touchscreen {
public:
    static constexpr uint8_t kNoIrqPin = 255;

    // The chip-select pin only selects the controller on its bus: nothing to keep.
    explicit XPT2046_Touchscreen(uint8_t /*csPin*/, uint8_t tirqPin = kNoIrqPin) : tirqPin_(tirqPin) {}
    // Remembers the bus; always succeeds.
    bool begin(SPIClass& wspi = SPI);
    // The last good reading (z 0 once the finger is lifted; x and y then keep their values).
    TS_Point getPoint();
    void readData(uint16_t* x, uint16_t* y, uint8_t* z);
    // Pressure reached the touch threshold.
    bool touched();
    // The IRQ pin's wake flag: set while the finger is down, cleared by a sample
    // without pressure; always true without an IRQ pin.
    bool tirqTouched();
    // True while the last good sample is less than 3 ms old.
    bool bufferEmpty();
    uint8_t bufferSize() { return 1; }
    void setRotation(uint8_t n) { rotation_ = n % 4; }
    uint8_t getRotation() const { return rotation_; }

private:
    void update();

    uint8_t tirqPin_;
    SPIClass* spi_ = nullptr;
    bool wake_ = true;
    TS_Point reading_;
    unsigned long sampledAt_ = 0;
    bool sampled_ = false;
    uint8_t rotation_ = 1;
};

namespace tresk {

// A raw touch reading back to a panel pixel on one axis (size: the panel's width
// for x, its height for y), clamped to the panel.
int16_t touchToPixel(int16_t raw, int16_t size);

}  // namespace tresk
