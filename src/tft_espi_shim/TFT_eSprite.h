// Sprites: off-screen pictures bound to a display, drawn on with every call of
// the display class, then pushed to the display or to another sprite.
// Depths: 16 bits (RGB565 kept byte-swapped, as the panel receives it), 8 bits
// (RGB332), 4 bits (indices into a 16-colour palette; drawing colours are
// indices) and 1 bit (drawing colours non-zero set a bit; pushed in the bitmap
// colours). Packed pictures have rows padded to whole bytes.
#pragma once
#include <cstdint>
#include <vector>

class TFT_eSprite : public TFT_eSPI {
public:
    explicit TFT_eSprite(TFT_eSPI* tft);
    ~TFT_eSprite() override;
    TFT_eSprite(const TFT_eSprite&) = delete;
    TFT_eSprite& operator=(const TFT_eSprite&) = delete;

    // The picture's memory (zero-filled), or null when it cannot be had; a
    // second call returns the existing picture.
    void* createSprite(int16_t width, int16_t height, uint8_t frames = 1);
    void deleteSprite();
    bool created() const { return _created; }
    // The picture as the depth stores it.
    void* getPointer();
    void* frameBuffer(int8_t f) { return f == 1 ? getPointer() : nullptr; }
    void* setFrameBuffer(int8_t f) { return frameBuffer(f); }

    // 1, 4, 8 or 16 (other values mean 16); a created sprite is made anew.
    void* setColorDepth(int8_t b);
    int8_t getColorDepth() const { return _bpp; }

    void fillSprite(uint32_t color) { fillScreen(color); }
    // Recorded only: a sprite is drawn on in its own, unrotated coordinates.
    void setRotation(uint8_t r) override { rotation = r; }

    // 4-bit palette.
    void createPalette(uint16_t* palette = nullptr, uint8_t colors = 16);
    void createPalette(const uint16_t* palette = nullptr, uint8_t colors = 16);
    void setPaletteColor(uint8_t index, uint16_t color);
    uint16_t getPaletteColor(uint8_t index) const;

    uint16_t readPixel(int32_t x, int32_t y) override;
    // The stored value: an RGB332 byte, a palette index or a bit.
    uint16_t readPixelValue(int32_t x, int32_t y);

    void pushSprite(int32_t x, int32_t y);
    void pushSprite(int32_t x, int32_t y, uint16_t transparent);
    // The window sw x sh at (sx, sy) of the sprite to (tx, ty); false when it lies outside the sprite.
    bool pushSprite(int32_t tx, int32_t ty, int32_t sx, int32_t sy, int32_t sw, int32_t sh);
    bool pushToSprite(TFT_eSprite* dspr, int32_t x, int32_t y);
    bool pushToSprite(TFT_eSprite* dspr, int32_t x, int32_t y, uint16_t transparent);

    // Rotated pushes (degrees clockwise): the sprite's pivot lands on the target's pivot.
    bool pushRotated(int16_t angle, uint32_t transp = 0x00FFFFFF);
    bool pushRotated(TFT_eSprite* spr, int16_t angle, uint32_t transp = 0x00FFFFFF);

    // Scrolling a rectangle (the whole sprite by default); uncovered pixels take the scroll colour.
    void setScrollRect(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t color = TFT_BLACK);
    void scroll(int16_t dx, int16_t dy = 0);

protected:
    drawcore::Surface surface() override;
    uint16_t storedValue(uint32_t color) const override;
    uint16_t colourOf(uint16_t stored) const override;
    void busWritten(uint32_t, uint64_t) override { _packedStale = true; }

private:
    // Pushes this sprite's pixels through `target`, skipping those stored as `skip` (when asked).
    void pushTo(TFT_eSPI& target, int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
                bool useSkip, uint16_t skip);
    bool pushRotatedTo(TFT_eSPI& target, int16_t angle, bool useSkip, uint16_t skip);
    int32_t storedWidth() const;
    void pack();

    TFT_eSPI* _tft;
    int8_t _bpp = 16;
    bool _created = false;
    bool _packedStale = false;
    uint8_t* _img = nullptr;             // the picture as the depth stores it
    std::vector<uint16_t> _values;       // below 16 bits: one stored value per pixel, drawn on by the core
    uint16_t _palette[16];
    int32_t _iwidth = 0, _iheight = 0;   // the picture unrotated
    int32_t _sx = 0, _sy = 0, _sw = 0, _sh = 0;
    uint16_t _scrollColor = TFT_BLACK;
};
