// The bus and the panel that the library builds for a board it knows no better.
#include "Arduino_GFX_Library.h"

bool Arduino_DataBus::begin(int32_t speed, int8_t) {
    speed_ = speed;
    begun_ = true;
    return true;
}

Arduino_DataBus* create_default_Arduino_DataBus() {
    return new Arduino_ESP32SPI(DF_GFX_DC, DF_GFX_CS, DF_GFX_SCK, DF_GFX_MOSI, DF_GFX_MISO);
}

Arduino_GFX* create_default_Arduino_GFX() {
    return new Arduino_GC9A01(create_default_Arduino_DataBus(), DF_GFX_RST, 0, true);
}
