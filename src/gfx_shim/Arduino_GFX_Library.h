// The drawing class that sketches use. It draws straight into the runtime's
// RGB565 framebuffer: no display driver, no bus traffic, no off-screen copy.
#pragma once
#include <cstdint>

#include "Arduino.h"

// Display buses exist only so that board code compiles; they hold nothing.
class Arduino_DataBus {
public:
    virtual ~Arduino_DataBus() = default;
    virtual bool begin(int32_t = 0, int8_t = 0) { return true; }
};

class Arduino_ESP32SPI : public Arduino_DataBus {
public:
    explicit Arduino_ESP32SPI(int8_t = -1, int8_t = -1, int8_t = -1, int8_t = -1, int8_t = -1,
                              uint8_t = 0, bool = false) {}
    ~Arduino_ESP32SPI() override {}
};

class Arduino_GFX : public Print {
public:
    Arduino_GFX(int16_t width, int16_t height, const char* name)
        : nativeWidth_(width), nativeHeight_(height), width_(width), height_(height), name_(name) {}
    ~Arduino_GFX() override {}

    size_t write(uint8_t c) override;
    using Print::write;
    virtual bool begin(int32_t speed = 0);

    void setRotation(uint8_t rotation);
    uint8_t getRotation() const { return rotation_; }
    int16_t width() const { return width_; }
    int16_t height() const { return height_; }

    void fillScreen(uint16_t colour);
    void fillRect(int16_t x, int16_t y, int16_t w, int16_t h, uint16_t colour);
    void drawFastHLine(int16_t x, int16_t y, int16_t w, uint16_t colour);
    void drawRect(int16_t x, int16_t y, int16_t w, int16_t h, uint16_t colour);
    void drawLine(int16_t x0, int16_t y0, int16_t x1, int16_t y1, uint16_t colour);
    void drawCircle(int16_t x0, int16_t y0, int16_t r, uint16_t colour);
    void fillCircle(int16_t x0, int16_t y0, int16_t r, uint16_t colour);
    void fillCircleHelper(int16_t x0, int16_t y0, int16_t r, uint8_t corners, int16_t delta,
                          uint16_t colour);
    void draw16bitRGBBitmap(int16_t x, int16_t y, const uint16_t* bitmap, int16_t w, int16_t h);

    // Text (5x7 font in 6x8 cells, scaled by the text size).
    void setCursor(int16_t x, int16_t y) {
        cursorX_ = x;
        cursorY_ = y;
    }
    int16_t getCursorX() const { return cursorX_; }
    int16_t getCursorY() const { return cursorY_; }
    void setTextSize(uint8_t size) { textSizeX_ = textSizeY_ = size; }
    void setTextColor(uint16_t colour) { textColour_ = textBackground_ = colour; }
    void setTextColor(uint16_t colour, uint16_t background) {
        textColour_ = colour;
        textBackground_ = background;
    }
    void setTextWrap(bool wrap) { wrap_ = wrap; }
    void drawChar(int16_t x, int16_t y, unsigned char c, uint16_t colour, uint16_t background);

private:
    // Shapes are computed in 32 bits and clipped only here, so that a large
    // circle never wraps around onto the panel.
    void fillArea(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t colour);
    void writePixel(int32_t x, int32_t y, uint16_t colour);
    void drawVerticalSpan(int32_t x, int32_t y, int32_t h, uint16_t colour);
    void newLine();

    int16_t nativeWidth_;
    int16_t nativeHeight_;
    int16_t width_;
    int16_t height_;
    uint8_t rotation_ = 0;
    const char* name_;
    bool begun_ = false;
    int16_t cursorX_ = 0;
    int16_t cursorY_ = 0;
    uint8_t textSizeX_ = 1;
    uint8_t textSizeY_ = 1;
    uint16_t textColour_ = 0xFFFF;
    uint16_t textBackground_ = 0xFFFF;
    bool wrap_ = true;
};

// The two boards' panels. Construction applies the rotation the board code asks for.
class Arduino_ILI9341 : public Arduino_GFX {
public:
    explicit Arduino_ILI9341(Arduino_DataBus* = nullptr, int8_t = -1, uint8_t rotation = 0,
                             bool = false)
        : Arduino_GFX(240, 320, "ILI9341") {
        setRotation(rotation);
    }
    ~Arduino_ILI9341() override {}
};

class Arduino_ST7796 : public Arduino_GFX {
public:
    explicit Arduino_ST7796(Arduino_DataBus* = nullptr, int8_t = -1, uint8_t rotation = 0,
                            bool = false)
        : Arduino_GFX(320, 480, "ST7796") {
        setRotation(rotation);
    }
    ~Arduino_ST7796() override {}
};
