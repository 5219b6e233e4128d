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

}  // namespace tresk
