// The TFT_eSPI display library: one class for the panel and, derived from it,
// sprites. Every call draws through the shared drawing core into the object's
// surface: the runtime's framebuffer for the display, the sprite's own memory
// for a sprite. Built-in fonts 1, 2, 4, 6, 7 and 8 and GFX free fonts.
#pragma once
#include <cstdint>
#include <utility>

#include "Arduino.h"
#include "SPI.h"
#include "draw_surface.h"
#include "gfxfont.h"
#include "tft_setup.h"

// Colours (RGB565).
#define TFT_BLACK 0x0000
#define TFT_NAVY 0x000F
#define TFT_DARKGREEN 0x03E0
#define TFT_DARKCYAN 0x03EF
#define TFT_MAROON 0x7800
#define TFT_PURPLE 0x780F
#define TFT_OLIVE 0x7BE0
#define TFT_LIGHTGREY 0xD69A
#define TFT_DARKGREY 0x7BEF
#define TFT_BLUE 0x001F
#define TFT_GREEN 0x07E0
#define TFT_CYAN 0x07FF
#define TFT_RED 0xF800
#define TFT_MAGENTA 0xF81F
#define TFT_YELLOW 0xFFE0
#define TFT_WHITE 0xFFFF
#define TFT_ORANGE 0xFDA0
#define TFT_GREENYELLOW 0xB7E0
#define TFT_PINK 0xFE19
#define TFT_BROWN 0x9A60
#define TFT_GOLD 0xFEA0
#define TFT_SILVER 0xC618
#define TFT_SKYBLUE 0x867D
#define TFT_VIOLET 0x915C
// The "draw nothing" key of sprites: it survives the 16 -> 8 -> 16-bit round trip.
#define TFT_TRANSPARENT 0x0120

// Text datums: which point of the text box the given x, y names.
#define TL_DATUM 0
#define TC_DATUM 1
#define TR_DATUM 2
#define ML_DATUM 3
#define CL_DATUM 3
#define MC_DATUM 4
#define CC_DATUM 4
#define MR_DATUM 5
#define CR_DATUM 5
#define BL_DATUM 6
#define BC_DATUM 7
#define BR_DATUM 8
#define L_BASELINE 9
#define C_BASELINE 10
#define R_BASELINE 11

// Font numbers as the library's examples name them.
#define GLCD 0
#define FONT2 2
#define FONT4 4
#define FONT6 6
#define FONT7 7
#define FONT8 8
#define GFXFF 1

// setAttribute ids.
#define CP437_SWITCH 1
#define UTF8_SWITCH 2
#define PSRAM_ENABLE 3

#define TAB_COLOUR 0
// A background of this value means "read the background back from the target".
#define TFT_ESPI_READ_BACK 0x00FFFFFF

// String types: anything with c_str().
template <typename Text>
using TFT_eSPI_String = decltype(std::declval<const Text&>().c_str());

// The board's panel (its native portrait size) and backlight. The board decides
// the panel whatever size the sketch configures; a smaller configured size only
// limits where the sketch draws, as on the board.
struct TFT_eSPI_Panel {
    const char* driver;
    int16_t width;
    int16_t height;
    int8_t backlightPin;
    uint8_t backlightOn;
};

class TFT_eSPI : public Print {
public:
    TFT_eSPI(int16_t w = TFT_WIDTH, int16_t h = TFT_HEIGHT)
        : TFT_eSPI(w, h,
                   TFT_eSPI_Panel{TFT_ESPI_BOARD_DRIVER, TFT_ESPI_BOARD_WIDTH, TFT_ESPI_BOARD_HEIGHT, TFT_BL,
                                  TFT_BACKLIGHT_ON}) {}
    TFT_eSPI(int16_t w, int16_t h, const TFT_eSPI_Panel& panel);
    virtual ~TFT_eSPI() = default;

    // Set-up: the panel appears in the stored rotation and the backlight pin is switched on.
    void init(uint8_t tc = TAB_COLOUR);
    void begin(uint8_t tc = TAB_COLOUR) { init(tc); }

    // 0 and 2 portrait, 1 and 3 landscape; 4..7 take the size of r % 4.
    virtual void setRotation(uint8_t r);
    uint8_t getRotation() const { return rotation; }
    int16_t width() const { return _width; }
    int16_t height() const { return _height; }
    void invertDisplay(bool i);
    // Raw controller bytes: accepted and counted as bus traffic.
    void writecommand(uint8_t c);
    void writedata(uint8_t d);

    // Colour helpers. 8-bit colours are RGB332.
    uint16_t color565(uint8_t red, uint8_t green, uint8_t blue);
    uint16_t color8to16(uint8_t color332);
    uint8_t color16to8(uint16_t color565);
    uint32_t color16to24(uint16_t color565);
    uint32_t color24to16(uint32_t color888);
    // alpha 0 is all background, 255 all foreground; dither adds up to +-dither to alpha at random.
    uint16_t alphaBlend(uint8_t alpha, uint16_t fgc, uint16_t bgc, uint8_t dither = 0);
    uint32_t alphaBlend24(uint8_t alpha, uint32_t fgc, uint32_t bgc, uint8_t dither = 0);

    // Primitives (negative widths and heights extend back from x, y).
    virtual void drawPixel(int32_t x, int32_t y, uint32_t color);
    // Blends color over bg (or the pixel already there) and returns the colour stored.
    uint16_t drawPixel(int32_t x, int32_t y, uint32_t color, uint8_t alpha, uint32_t bg_color = TFT_ESPI_READ_BACK);
    void fillScreen(uint32_t color);
    void fillRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t color);
    void drawRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t color);
    void drawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t color);
    void drawFastHLine(int32_t x, int32_t y, int32_t w, uint32_t color);
    void drawFastVLine(int32_t x, int32_t y, int32_t h, uint32_t color);
    void drawCircle(int32_t x0, int32_t y0, int32_t r, uint32_t color);
    void fillCircle(int32_t x0, int32_t y0, int32_t r, uint32_t color);
    // Quarter outlines: bit 1 top-left, 2 top-right, 4 bottom-right, 8 bottom-left.
    void drawCircleHelper(int32_t x0, int32_t y0, int32_t r, uint8_t cornername, uint32_t color);
    // Halves of a filled circle: bit 1 right, bit 2 left, every column stretched by delta.
    void fillCircleHelper(int32_t x0, int32_t y0, int32_t r, uint8_t cornername, int32_t delta, uint32_t color);
    void drawRoundRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t radius, uint32_t color);
    void fillRoundRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t radius, uint32_t color);
    void drawTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, uint32_t color);
    void fillTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, uint32_t color);
    void drawEllipse(int16_t x0, int16_t y0, int32_t rx, int32_t ry, uint16_t color);
    void fillEllipse(int16_t x0, int16_t y0, int32_t rx, int32_t ry, uint16_t color);
    // Top row color1 to bottom row color2 (left to right for H).
    void fillRectVGradient(int16_t x, int16_t y, int16_t w, int16_t h, uint32_t color1, uint32_t color2);
    void fillRectHGradient(int16_t x, int16_t y, int16_t w, int16_t h, uint32_t color1, uint32_t color2);

    // Smooth (anti-aliased) shapes. Angles in degrees from 6 o'clock, clockwise;
    // a background of TFT_ESPI_READ_BACK blends with the pixels already there.
    void drawArc(int32_t x, int32_t y, int32_t r, int32_t ir, uint32_t startAngle, uint32_t endAngle,
                 uint32_t fg_color, uint32_t bg_color, bool smoothArc = true);
    void drawSmoothArc(int32_t x, int32_t y, int32_t r, int32_t ir, uint32_t startAngle, uint32_t endAngle,
                       uint32_t fg_color, uint32_t bg_color, bool roundEnds = false);
    void drawSmoothCircle(int32_t x, int32_t y, int32_t r, uint32_t fg_color, uint32_t bg_color);
    void fillSmoothCircle(int32_t x, int32_t y, int32_t r, uint32_t color, uint32_t bg_color = TFT_ESPI_READ_BACK);
    // A w x h outline whose corners run between radii ir and r.
    void drawSmoothRoundRect(int32_t x, int32_t y, int32_t r, int32_t ir, int32_t w, int32_t h, uint32_t fg_color,
                             uint32_t bg_color = TFT_ESPI_READ_BACK, uint8_t quadrants = 0xF);
    void fillSmoothRoundRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t radius, uint32_t color,
                             uint32_t bg_color = TFT_ESPI_READ_BACK);
    void drawSpot(float ax, float ay, float r, uint32_t fg_color, uint32_t bg_color = TFT_ESPI_READ_BACK);
    void drawWideLine(float ax, float ay, float bx, float by, float wd, uint32_t fg_color,
                      uint32_t bg_color = TFT_ESPI_READ_BACK);
    void drawWedgeLine(float ax, float ay, float bx, float by, float aw, float bw, uint32_t fg_color,
                       uint32_t bg_color = TFT_ESPI_READ_BACK);

    // 1-bit pictures: rows padded to bytes, first pixel in the top bit (XBM: the
    // bottom bit). Without a background the clear bits are left alone.
    void drawBitmap(int16_t x, int16_t y, const uint8_t* bitmap, int16_t w, int16_t h, uint16_t fgcolor);
    void drawBitmap(int16_t x, int16_t y, const uint8_t* bitmap, int16_t w, int16_t h, uint16_t fgcolor,
                    uint16_t bgcolor);
    void drawXBitmap(int16_t x, int16_t y, const uint8_t* bitmap, int16_t w, int16_t h, uint16_t fgcolor);
    void drawXBitmap(int16_t x, int16_t y, const uint8_t* bitmap, int16_t w, int16_t h, uint16_t fgcolor,
                     uint16_t bgcolor);
    // The colours of set and clear bits in 1-bit images and sprites.
    void setBitmapColor(uint16_t fgcolor, uint16_t bgcolor);

    // The point that rotated sprites are pushed around.
    void setPivot(int16_t x, int16_t y) {
        _xPivot = x;
        _yPivot = y;
    }
    int16_t getPivotX() const { return _xPivot; }
    int16_t getPivotY() const { return _yPivot; }

    // Reading back and writing rectangles of plain RGB565 values.
    virtual uint16_t readPixel(int32_t x, int32_t y);
    void readRect(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t* data);
    void pushRect(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t* data);

    // Pixel streaming: pixels pushed after setting a window fill it row by row,
    // starting again at its top left once it is full; pixels off the target are dropped.
    void startWrite() {}
    void endWrite() {}
    void setAddrWindow(int32_t x, int32_t y, int32_t w, int32_t h);
    void setWindow(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    void pushColor(uint16_t color);
    void pushColor(uint16_t color, uint32_t len);
    // swap true: values are native RGB565 and land as they are; false: they are sent in memory byte order.
    void pushColors(uint16_t* data, uint32_t len, bool swap = true);
    // Pairs of bytes, high byte first.
    void pushColors(uint8_t* data, uint32_t len);
    void pushBlock(uint16_t color, uint32_t len);
    // 16-bit pixels, byte-swapped when setSwapBytes(true).
    void pushPixels(const void* data_in, uint32_t len);
    void setSwapBytes(bool swap) { _swapBytes = swap; }
    bool getSwapBytes() const { return _swapBytes; }

    // Images, clipped to the target. 16-bit pixels follow setSwapBytes; the
    // transparent colour is compared with the pixels as stored in the array.
    void pushImage(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t* data);
    void pushImage(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* data);
    void pushImage(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t* data, uint16_t transparent);
    void pushImage(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* data, uint16_t transparent);
    // bpp8: RGB332 bytes, or indices into a 256-colour cmap. Otherwise with a cmap
    // 4-bit indices (two per byte, left pixel in the high nibble, rows padded to
    // bytes), without one 1-bit pixels in the bitmap colours.
    void pushImage(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* data, bool bpp8 = true,
                   uint16_t* cmap = nullptr);
    void pushImage(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t* data, bool bpp8 = true,
                   uint16_t* cmap = nullptr);
    // As above, pixels whose stored value (byte, index or bit) equals transparent are skipped.
    void pushImage(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* data, uint8_t transparent,
                   bool bpp8 = true, uint16_t* cmap = nullptr);
    void pushImage(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t* data, uint8_t transparent, bool bpp8 = true,
                   uint16_t* cmap = nullptr);

    // Text. print and println write at the cursor; drawString and its family
    // place one line by the datum.
    size_t write(uint8_t c) override;
    using Print::write;
    void setCursor(int16_t x, int16_t y);
    void setCursor(int16_t x, int16_t y, uint8_t font);
    int16_t getCursorX() const { return cursor_x; }
    int16_t getCursorY() const { return cursor_y; }
    void setTextColor(uint16_t color);
    void setTextColor(uint16_t fgcolor, uint16_t bgcolor, bool bgfill = false);
    void setTextSize(uint8_t size);
    void setTextWrap(bool wrapX, bool wrapY = false);
    void setTextDatum(uint8_t datum) { textdatum = datum; }
    uint8_t getTextDatum() const { return textdatum; }
    void setTextPadding(uint16_t x_width) { padX = x_width; }
    uint16_t getTextPadding() const { return padX; }
    void setTextFont(uint8_t font);
    void setFreeFont(const GFXfont* f = nullptr);
    uint8_t getTextFont() const { return textfont; }
    uint16_t fontsLoaded() const;
    void setAttribute(uint8_t id = 0, uint8_t a = 0);
    uint8_t getAttribute(uint8_t id = 0) const;

    int16_t drawChar(uint16_t uniCode, int32_t x, int32_t y, uint8_t font);
    int16_t drawChar(uint16_t uniCode, int32_t x, int32_t y) { return drawChar(uniCode, x, y, textfont); }
    // A font 1 (or free font) character with its own colours and size.
    void drawChar(int32_t x, int32_t y, uint16_t c, uint32_t color, uint32_t bg, uint8_t size);
    int16_t drawString(const char* string, int32_t x, int32_t y, uint8_t font);
    int16_t drawString(const char* string, int32_t x, int32_t y) { return drawString(string, x, y, textfont); }
    template <typename Text, typename = TFT_eSPI_String<Text>>
    int16_t drawString(const Text& string, int32_t x, int32_t y, uint8_t font) {
        return drawString(string.c_str(), x, y, font);
    }
    template <typename Text, typename = TFT_eSPI_String<Text>>
    int16_t drawString(const Text& string, int32_t x, int32_t y) {
        return drawString(string.c_str(), x, y, textfont);
    }
    int16_t drawCentreString(const char* string, int32_t x, int32_t y, uint8_t font);
    int16_t drawRightString(const char* string, int32_t x, int32_t y, uint8_t font);
    template <typename Text, typename = TFT_eSPI_String<Text>>
    int16_t drawCentreString(const Text& string, int32_t x, int32_t y, uint8_t font) {
        return drawCentreString(string.c_str(), x, y, font);
    }
    template <typename Text, typename = TFT_eSPI_String<Text>>
    int16_t drawRightString(const Text& string, int32_t x, int32_t y, uint8_t font) {
        return drawRightString(string.c_str(), x, y, font);
    }
    int16_t drawNumber(long intNumber, int32_t x, int32_t y, uint8_t font);
    int16_t drawNumber(long intNumber, int32_t x, int32_t y) { return drawNumber(intNumber, x, y, textfont); }
    // dp decimal places, at most 7.
    int16_t drawFloat(float floatNumber, uint8_t decimal, int32_t x, int32_t y, uint8_t font);
    int16_t drawFloat(float floatNumber, uint8_t decimal, int32_t x, int32_t y) {
        return drawFloat(floatNumber, decimal, x, y, textfont);
    }
    int16_t textWidth(const char* string, uint8_t font);
    int16_t textWidth(const char* string) { return textWidth(string, textfont); }
    template <typename Text, typename = TFT_eSPI_String<Text>>
    int16_t textWidth(const Text& string, uint8_t font) {
        return textWidth(string.c_str(), font);
    }
    template <typename Text, typename = TFT_eSPI_String<Text>>
    int16_t textWidth(const Text& string) {
        return textWidth(string.c_str(), textfont);
    }
    int16_t fontHeight(int16_t font);
    int16_t fontHeight() { return fontHeight(textfont); }
    // One character of UTF-8 from buf[*index], which moves past it; malformed bytes stand for themselves.
    uint16_t decodeUTF8(uint8_t* buf, uint16_t* index, uint16_t remaining);
    uint16_t decodeUTF8(uint8_t c);

#if defined(TOUCH_CS)
    // Touch through the display: the controller's raw readings of the simulated
    // finger, converted with the calibration to rotated panel pixels.
    uint8_t getTouch(uint16_t* x, uint16_t* y, uint16_t threshold = 600);
    uint8_t getTouchRaw(uint16_t* x, uint16_t* y);
    uint16_t getTouchRawZ();
    void convertRawXY(uint16_t* x, uint16_t* y);
    // Five values: x offset, x span, y offset, y span, flags (bit 0 swap axes, bit 1 invert x, bit 2 invert y).
    void setTouch(uint16_t* data);
    // Asks for a touch at each corner in turn and fills parameters (five values) with the result.
    void calibrateTouch(uint16_t* parameters, uint32_t color_fg, uint32_t color_bg, uint8_t size);
#endif

    // Public state, as sketches of this library read it.
    int32_t cursor_x = 0, cursor_y = 0, padX = 0;
    uint32_t textcolor = TFT_WHITE, textbgcolor = TFT_WHITE;
    uint32_t bitmap_fg = TFT_WHITE, bitmap_bg = TFT_BLACK;
    uint8_t textfont = 1, textsize = 1, textdatum = TL_DATUM, rotation = 0;

protected:
    friend class TFT_eSprite;

    // Where drawing lands now; an empty surface draws nothing.
    virtual drawcore::Surface surface();
    // The value stored for a colour, and the colour of a stored value.
    virtual uint16_t storedValue(uint32_t color) const { return static_cast<uint16_t>(color); }
    virtual uint16_t colourOf(uint16_t stored) const { return stored; }
    // The one place that hears, after each call that reached the target, how
    // many bus command bytes and pixels it took.
    virtual void busWritten(uint32_t commandBytes, uint64_t pixels);

    // Runs one drawing step against the surface, then reports what it stored.
    template <typename Steps>
    void paint(Steps steps) {
        drawcore::Surface target = surface();
        if (target.empty()) return;
        steps(target);
        if (target.written) busWritten(kWindowCommandBytes, target.written);
    }
    // Blends fg by alpha over bg (or, for TFT_ESPI_READ_BACK, the pixel there) and stores the result.
    void blendPixel(drawcore::Surface& s, int64_t x, int64_t y, uint32_t fg, uint32_t bg, uint8_t alpha);
    template <typename Shape>
    void smooth(const Shape& shape, uint32_t fg, uint32_t bg);

    // Setting the address window: column, row and memory-write commands with their arguments.
    static constexpr uint32_t kWindowCommandBytes = 11;

    int32_t _init_width, _init_height;
    int32_t _width, _height;
    bool _swapBytes = false;
    int16_t _xPivot = 0, _yPivot = 0;
    // Stored values are the colours themselves (the panel); streaming then copies rows whole.
    bool _storesColours = true;

private:
    void drawBits(int16_t x, int16_t y, const uint8_t* bitmap, int16_t w, int16_t h, uint16_t fgcolor,
                  uint16_t bgcolor, bool transparent, bool lsbFirst);
    template <typename Source>
    void stream(uint32_t count, Source copy);
    void streamRuns(uint32_t count, const uint16_t* data, bool swapped);
    template <typename Pixel>
    void pushPicture(int32_t x, int32_t y, int32_t w, int32_t h, Pixel pixel);
    void pushIndexed(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* data, bool bpp8, uint16_t* cmap,
                     int transparent);

    // Text internals.
    int16_t glyphAdvance(uint16_t code, uint8_t font) const;
    void newLine();
    void freeGlyph(int32_t x, int32_t y, uint16_t c, uint32_t color, uint8_t size);
    void classicGlyph(int32_t x, int32_t y, uint16_t c, uint32_t color, uint32_t bg, uint8_t size);
    void textBox(const char* string, uint8_t font, int32_t& x, int32_t& y, int16_t& width, int16_t& height);
    void freeFontExtent(int16_t& ascent, int16_t& descent) const;
    // drawString with the datum changed for this one call.
    int16_t drawStringWithDatum(uint8_t datum, const char* string, int32_t x, int32_t y, uint8_t font);
    bool usesFreeFont(uint8_t font) const { return gfxFont && font == 1; }
    size_t writeCode(uint16_t code);

    TFT_eSPI_Panel _panel;
    bool _begun = false;
    int32_t _winX = 0, _winY = 0, _winW = 0, _winH = 0;
    uint64_t _winNext = 0;
    bool _textwrapX = true, _textwrapY = false;
    bool _cp437 = true, _utf8 = true, _psram = false;
    uint32_t _decoderBuffer = 0;
    uint8_t _decoderBytes = 0;
    const GFXfont* gfxFont = nullptr;
    // Kept whether or not touch is compiled in, so that the class has one layout.
    uint16_t _touchCalibration[5] = {0, 0, 0, 0, 0};
    bool _touchCalibrated = false;
};

#include "TFT_eSprite.h"
#include "TFT_eSPI_Button.h"
