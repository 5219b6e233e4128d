// The resistive touch controller: turns the runtime's simulated finger into raw
// 0-4095 readings, as the real controller reports them.
#pragma once
#include <cstdint>

#include "SPI.h"

struct TouchPoint {
    int16_t x = 0;
    int16_t y = 0;
    int16_t z = 0;
};

class XPT2046_Touchscreen {
public:
    explicit XPT2046_Touchscreen(uint8_t = 255, uint8_t = 255) {}
    bool begin(SPIClass&) { return true; }
    void setRotation(uint8_t rotation) { rotation_ = rotation; }
    uint8_t getRotation() const { return rotation_; }
    bool touched();
    TouchPoint getPoint();

private:
    uint8_t rotation_ = 1;
};

namespace tresk {

// A raw touch reading back to a panel pixel on one axis (size: the panel's width
// for x, its height for y), clamped to the panel.
int16_t touchToPixel(int16_t raw, int16_t size);

}  // namespace tresk
