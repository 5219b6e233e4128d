// The GFX font format: a font header made by the usual converter declares a
// bitmap, a glyph table and a GFXfont that ties them together. Glyph bitmaps
// are packed row by row, most significant bit first, without row padding.
#pragma once
#include <cstdint>

// Font headers mark their tables PROGMEM; on the host that means nothing.
#ifndef PROGMEM
#define PROGMEM
#endif

typedef struct {
    uint16_t bitmapOffset;  // first byte of the glyph in the font's bitmap
    uint8_t width;          // bitmap size in pixels
    uint8_t height;
    uint8_t xAdvance;  // cursor step after the glyph
    int8_t xOffset;    // top-left corner of the bitmap from the cursor on the baseline
    int8_t yOffset;
} GFXglyph;

typedef struct {
    uint8_t* bitmap;
    GFXglyph* glyph;
    uint16_t first;    // character code of glyph[0]
    uint16_t last;     // character code of the last glyph
    uint8_t yAdvance;  // line height
} GFXfont;
