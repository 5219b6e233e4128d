// The output side that every display object offers, and that a canvas flushes to.
#pragma once
#include <cstdint>

#include "Arduino_DataBus.h"

class Arduino_G {
public:
    virtual ~Arduino_G() = default;
    virtual bool begin(int32_t speed = GFX_NOT_DEFINED) = 0;
    virtual void draw16bitRGBBitmap(int16_t x, int16_t y, const uint16_t* bitmap, int16_t w, int16_t h) = 0;
    virtual void invertDisplay(bool) {}
    virtual void displayOn() {}
    virtual void displayOff() {}
};
