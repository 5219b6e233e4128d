// The TRESK board definition that every sketch includes. The build chooses the
// board: define TRESK_BOARD_35 for the 3.5-inch ST7796 board, nothing for the
// 2.8-inch ILI9341 board.
#pragma once
#include <cstdint>

#include "Arduino.h"
#include "Arduino_GFX_Library.h"
#include "SPI.h"
#include "XPT2046_Touchscreen.h"

namespace tresk {

#if defined(TRESK_BOARD_35)
using Panel = Arduino_ST7796;
constexpr uint8_t kBacklightPin = 27;
constexpr uint8_t kTouchSpiBus = 2;
constexpr int8_t kTouchSck = 14;
constexpr int8_t kTouchMiso = 12;
constexpr int8_t kTouchMosi = 13;
#else
using Panel = Arduino_ILI9341;
constexpr uint8_t kBacklightPin = 21;
constexpr uint8_t kTouchSpiBus = 3;
constexpr int8_t kTouchSck = 25;
constexpr int8_t kTouchMiso = 39;
constexpr int8_t kTouchMosi = 32;
#endif
constexpr int8_t kTouchCs = 33;

inline Arduino_ESP32SPI bus;
inline Panel display(&bus, -1, 1);
inline SPIClass touchSpi(kTouchSpiBus);
inline XPT2046_Touchscreen touch(kTouchCs);

// The bring-up every sketch does first in its setup: serial port, backlight on,
// panel attached and cleared, touch controller on its own SPI bus.
inline void beginBoard() {
    Serial.begin(115200);
    pinMode(kBacklightPin, OUTPUT);
    digitalWrite(kBacklightPin, HIGH);
    display.begin();
    display.fillScreen(0x0000);
    touchSpi.begin(kTouchSck, kTouchMiso, kTouchMosi, kTouchCs);
    touch.begin(touchSpi);
    touch.setRotation(1);
}

// One touch sample in panel pixels: touched(), then getPoint(). A finger lifted
// between the two queries reads without pressure; that counts as no touch rather
// than as a touch at the top-left corner.
inline bool readTouch(int16_t& x, int16_t& y) {
    if (!touch.touched()) return false;
    const TouchPoint point = touch.getPoint();
    if (point.z == 0) return false;
    x = touchToPixel(point.x, display.width());
    y = touchToPixel(point.y, display.height());
    return true;
}

}  // namespace tresk
