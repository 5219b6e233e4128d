// The panels: a bus, a reset pin, a rotation, whether the glass is IPS, the
// native size and the controller's memory offsets, as the library takes them.
#pragma once
#include <cstdint>

#include "Arduino_GFX.h"

class Arduino_TFT : public Arduino_GFX {
public:
    Arduino_TFT(Arduino_DataBus* bus, int8_t rst, uint8_t r, bool ips, int16_t w, int16_t h, uint8_t col_offset1,
                uint8_t row_offset1, uint8_t col_offset2, uint8_t row_offset2, const char* name);
    ~Arduino_TFT() override {}

    // Begins the bus (unless the speed says to skip it), then shows the panel.
    bool begin(int32_t speed = GFX_NOT_DEFINED) override;
    Arduino_DataBus* bus() const { return bus_; }
    int8_t resetPin() const { return rst_; }

    // Streaming: pixels written after setting an address window fill it row by
    // row, starting again at its top left once it is full.
    void setAddrWindow(int16_t x, int16_t y, uint16_t w, uint16_t h);
    void writeAddrWindow(int16_t x, int16_t y, uint16_t w, uint16_t h) { setAddrWindow(x, y, w, h); }
    void writeColor(uint16_t colour) { writeRepeat(colour, 1); }
    void writeRepeat(uint16_t colour, uint32_t len);
    void writePixels(const uint16_t* data, uint32_t len);

private:
    template <typename Source>
    void stream(uint32_t count, Source colourOf);

    Arduino_DataBus* bus_;
    int8_t rst_;
    int32_t windowX_ = 0;
    int32_t windowY_ = 0;
    uint32_t windowW_ = 0;
    uint32_t windowH_ = 0;
    uint64_t windowNext_ = 0;
};

// A panel controller with its native size; the classes below name the controllers.
template <int16_t NativeWidth, int16_t NativeHeight, const char* Driver>
class Arduino_TFT_Panel : public Arduino_TFT {
public:
    explicit Arduino_TFT_Panel(Arduino_DataBus* bus = nullptr, int8_t rst = GFX_NOT_DEFINED, uint8_t r = 0,
                               bool ips = false, int16_t w = NativeWidth, int16_t h = NativeHeight,
                               uint8_t col_offset1 = 0, uint8_t row_offset1 = 0, uint8_t col_offset2 = 0,
                               uint8_t row_offset2 = 0)
        : Arduino_TFT(bus, rst, r, ips, w, h, col_offset1, row_offset1, col_offset2, row_offset2, Driver) {}
};

inline constexpr char kILI9341Driver[] = "ILI9341";
inline constexpr char kST7796Driver[] = "ST7796";
inline constexpr char kGC9A01Driver[] = "GC9A01";

class Arduino_ILI9341 : public Arduino_TFT_Panel<240, 320, kILI9341Driver> {
public:
    using Arduino_TFT_Panel::Arduino_TFT_Panel;
};

class Arduino_ST7796 : public Arduino_TFT_Panel<320, 480, kST7796Driver> {
public:
    using Arduino_TFT_Panel::Arduino_TFT_Panel;
};

// The round panel that the library builds when it knows no better.
class Arduino_GC9A01 : public Arduino_TFT_Panel<240, 240, kGC9A01Driver> {
public:
    using Arduino_TFT_Panel::Arduino_TFT_Panel;
};
