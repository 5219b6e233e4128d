// The drawing class that sketches use. Each call draws through the shared
// drawing core into this object's surface: for a panel the runtime's
// framebuffer, for a canvas its own memory.
#pragma once
#include <cstdint>

#include "Arduino.h"
#include "Arduino_G.h"
#include "draw_glyphs.h"
#include "draw_pixels.h"
#include "draw_surface.h"
#include "gfxfont.h"

class Arduino_GFX : public Print, public Arduino_G {
public:
    Arduino_GFX(int16_t w, int16_t h) : Arduino_GFX(w, h, "GFX") {}
    // A panel that the runtime shows under `name` once begun.
    Arduino_GFX(int16_t w, int16_t h, const char* name)
        : nativeWidth_(w), nativeHeight_(h), width_(w), height_(h), name_(name) {}
    ~Arduino_GFX() override {}

    size_t write(uint8_t c) override;
    using Print::write;
    bool begin(int32_t speed = GFX_NOT_DEFINED) override;
    virtual void flush(bool force = false);

    void setRotation(uint8_t rotation);
    uint8_t getRotation() const { return rotation_; }
    int16_t width() const { return width_; }
    int16_t height() const { return height_; }

    // Panel state as the glass shows it; screenshots keep the framebuffer.
    void invertDisplay(bool inverted) override;
    void displayOn() override;
    void displayOff() override;

    // Bus transaction brackets: nothing to open here.
    void startWrite() {}
    void endWrite() {}

    // Pixels, spans and rectangles (negative widths and heights extend back).
    void drawPixel(int16_t x, int16_t y, uint16_t colour);
    void writePixel(int16_t x, int16_t y, uint16_t colour);
    void writePixelPreclipped(int16_t x, int16_t y, uint16_t colour) { writePixel(x, y, colour); }
    void fillScreen(uint16_t colour);
    void fillRect(int16_t x, int16_t y, int16_t w, int16_t h, uint16_t colour);
    void writeFillRect(int16_t x, int16_t y, int16_t w, int16_t h, uint16_t colour) { fillRect(x, y, w, h, colour); }
    void drawFastHLine(int16_t x, int16_t y, int16_t w, uint16_t colour);
    void drawFastVLine(int16_t x, int16_t y, int16_t h, uint16_t colour);
    void writeFastHLine(int16_t x, int16_t y, int16_t w, uint16_t colour) { drawFastHLine(x, y, w, colour); }
    void writeFastVLine(int16_t x, int16_t y, int16_t h, uint16_t colour) { drawFastVLine(x, y, h, colour); }
    void drawRect(int16_t x, int16_t y, int16_t w, int16_t h, uint16_t colour);
    void drawRoundRect(int16_t x, int16_t y, int16_t w, int16_t h, int16_t radius, uint16_t colour);
    void fillRoundRect(int16_t x, int16_t y, int16_t w, int16_t h, int16_t radius, uint16_t colour);

    // Lines and polygons.
    void drawLine(int16_t x0, int16_t y0, int16_t x1, int16_t y1, uint16_t colour);
    void writeLine(int16_t x0, int16_t y0, int16_t x1, int16_t y1, uint16_t colour) { drawLine(x0, y0, x1, y1, colour); }
    void drawTriangle(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t colour);
    void fillTriangle(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t colour);

    // Circles, ellipses and arcs (angles in degrees, 0 along +x, clockwise on screen).
    void drawCircle(int16_t x0, int16_t y0, int16_t r, uint16_t colour);
    void fillCircle(int16_t x0, int16_t y0, int16_t r, uint16_t colour);
    void drawCircleHelper(int16_t x0, int16_t y0, int16_t r, uint8_t cornername, uint16_t colour);
    void fillCircleHelper(int16_t x0, int16_t y0, int16_t r, uint8_t corners, int16_t delta, uint16_t colour);
    void drawEllipse(int16_t x, int16_t y, int16_t rx, int16_t ry, uint16_t colour);
    void fillEllipse(int16_t x, int16_t y, int16_t rx, int16_t ry, uint16_t colour);
    void drawArc(int16_t x, int16_t y, int16_t r1, int16_t r2, float start, float end, uint16_t colour);
    void fillArc(int16_t x, int16_t y, int16_t r1, int16_t r2, float start, float end, uint16_t colour);

    // Bitmaps. 1-bit pictures have byte-aligned rows, first pixel in the top
    // bit (the XBM form: the bottom bit); without a background their clear bits
    // are left alone.
    void drawBitmap(int16_t x, int16_t y, const uint8_t bitmap[], int16_t w, int16_t h, uint16_t colour);
    void drawBitmap(int16_t x, int16_t y, const uint8_t bitmap[], int16_t w, int16_t h, uint16_t colour,
                    uint16_t bg);
    void drawXBitmap(int16_t x, int16_t y, const uint8_t bitmap[], int16_t w, int16_t h, uint16_t colour);
    void drawGrayscaleBitmap(int16_t x, int16_t y, const uint8_t bitmap[], int16_t w, int16_t h);
    void drawGrayscaleBitmap(int16_t x, int16_t y, const uint8_t bitmap[], const uint8_t mask[], int16_t w,
                             int16_t h);
    // Palette indices; rows are w + x_skip bytes apart.
    void drawIndexedBitmap(int16_t x, int16_t y, const uint8_t bitmap[], const uint16_t color_index[], int16_t w,
                           int16_t h, int16_t x_skip = 0);
    // As above, pixels whose index is chroma_key left alone.
    void drawIndexedBitmap(int16_t x, int16_t y, const uint8_t bitmap[], const uint16_t color_index[],
                           uint8_t chroma_key, int16_t w, int16_t h, int16_t x_skip = 0);
    void draw16bitRGBBitmap(int16_t x, int16_t y, const uint16_t* bitmap, int16_t w, int16_t h) override;
    void draw16bitRGBBitmapWithMask(int16_t x, int16_t y, const uint16_t bitmap[], const uint8_t mask[], int16_t w,
                                    int16_t h);
    void draw16bitRGBBitmapWithTranColor(int16_t x, int16_t y, const uint16_t bitmap[], uint16_t transparent_color,
                                         int16_t w, int16_t h);
    // Pixels stored byte-swapped (big-endian), as panels receive them.
    void draw16bitBeRGBBitmap(int16_t x, int16_t y, const uint16_t bitmap[], int16_t w, int16_t h);
    // Three bytes per pixel: red, green, blue.
    void draw24bitRGBBitmap(int16_t x, int16_t y, const uint8_t bitmap[], int16_t w, int16_t h);
    void draw24bitRGBBitmap(int16_t x, int16_t y, const uint8_t bitmap[], const uint8_t mask[], int16_t w,
                            int16_t h);

    uint16_t color565(uint8_t r, uint8_t g, uint8_t b);

    // Text: the built-in 5x7 font in 6x8 cells with the cursor at the cell's
    // top left, or a GFX font with the cursor on the baseline.
    void setCursor(int16_t x, int16_t y) {
        cursorX_ = x;
        cursorY_ = y;
    }
    int16_t getCursorX() const { return cursorX_; }
    int16_t getCursorY() const { return cursorY_; }
    void setTextSize(uint8_t size) { setTextSize(size, size, 0); }
    void setTextSize(uint8_t sizeX, uint8_t sizeY) { setTextSize(sizeX, sizeY, 0); }
    // pixelMargin: pixels left out at the right and bottom of each scaled glyph pixel.
    void setTextSize(uint8_t sizeX, uint8_t sizeY, uint8_t pixelMargin);
    // One colour: transparent background; two: the built-in font paints its whole cell.
    void setTextColor(uint16_t colour) { textColour_ = textBackground_ = colour; }
    void setTextColor(uint16_t colour, uint16_t background) {
        textColour_ = colour;
        textBackground_ = background;
    }
    void setTextWrap(bool wrap) { wrap_ = wrap; }
    void setFont(const GFXfont* font) { font_ = font; }
    void drawChar(int16_t x, int16_t y, unsigned char c, uint16_t colour, uint16_t background);
    // The box that printing `text` from (x, y) would cover (w and h 0 when it covers nothing).
    void getTextBounds(const char* text, int16_t x, int16_t y, int16_t* x1, int16_t* y1, uint16_t* w, uint16_t* h);
    template <typename Text>
    void getTextBounds(const Text& text, int16_t x, int16_t y, int16_t* x1, int16_t* y1, uint16_t* w, uint16_t* h) {
        getTextBounds(text.c_str(), x, y, x1, y1, w, h);
    }

protected:
    // Where drawing lands now; an empty surface draws nothing.
    virtual drawcore::Surface surface();
    // The one place that hears, after each drawing call, how many pixels it stored.
    virtual void pixelsWritten(uint64_t count);
    // After setRotation: the width and height have changed places or not.
    virtual void sizeChanged();

    // Runs one drawing step against the surface, then reports what it stored.
    template <typename Steps>
    void paint(Steps steps) {
        drawcore::Surface target = surface();
        if (target.empty()) return;
        steps(target);
        if (target.written) pixelsWritten(target.written);
    }

    // A w x h picture whose pixels source(column, row, colour) gives, through the core's clipped copy.
    template <typename Source>
    void paintPicture(int16_t x, int16_t y, int16_t w, int16_t h, Source source) {
        paint([&](drawcore::Surface& s) { drawcore::copyPicture(s, x, y, w, h, source); });
    }

    int16_t nativeWidth_;
    int16_t nativeHeight_;
    int16_t width_;
    int16_t height_;
    uint8_t rotation_ = 0;
    const char* name_;
    bool begun_ = false;
    bool ips_ = false;

private:
    // Moves a cursor over character c as printing does; true when c has a
    // glyph to draw, which then goes at (glyphX, glyphY).
    bool advance(uint8_t c, int16_t& x, int16_t& y, int16_t& glyphX, int16_t& glyphY) const;
    bool advanceClassic(uint8_t c, int16_t& x, int16_t& y) const;
    bool advanceGfx(uint8_t c, int16_t& x, int16_t& y) const;
    void newLine(int16_t& x, int16_t& y) const;
    drawcore::GlyphScale glyphScale() const;

    int16_t cursorX_ = 0;
    int16_t cursorY_ = 0;
    uint8_t textSizeX_ = 1;
    uint8_t textSizeY_ = 1;
    uint8_t textMargin_ = 0;
    uint16_t textColour_ = 0xFFFF;
    uint16_t textBackground_ = 0xFFFF;
    bool wrap_ = true;
    const GFXfont* font_ = nullptr;
};
