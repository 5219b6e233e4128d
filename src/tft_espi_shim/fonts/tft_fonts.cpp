// Decoding the built-in fonts' glyphs into ink masks.
#include "tft_fonts.h"

namespace tftfonts {

extern const BuiltinFont kFont2;
extern const BuiltinFont kFont4;
extern const BuiltinFont kFont6;
extern const BuiltinFont kFont7;
extern const BuiltinFont kFont8;

namespace {

// Rows of (width + 6) / 8 bytes, leftmost pixel in the top bit.
void decodeBitmap(const uint8_t* data, int width, int height, uint8_t* mask) {
    const int rowBytes = (width + 6) / 8;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inRow = x / 8 < rowBytes;
            mask[y * width + x] = inRow && ((data[y * rowBytes + x / 8] >> (7 - x % 8)) & 1);
        }
    }
}

// Runs in raster order: a byte with its top bit set is (low bits + 1) ink
// pixels, otherwise (byte + 1) background pixels; the cell ends the runs.
void decodeRuns(const uint8_t* data, int width, int height, uint8_t* mask) {
    const int total = width * height;
    int position = 0;
    while (position < total) {
        const uint8_t run = *data++;
        const int length = (run & 0x7F) + 1;
        const uint8_t ink = (run & 0x80) ? 1 : 0;
        for (int k = 0; k < length && position < total; ++k) mask[position++] = ink;
    }
}

}  // namespace

const BuiltinFont* builtinFont(uint8_t number) {
    switch (number) {
        case 2: return &kFont2;
        case 4: return &kFont4;
        case 6: return &kFont6;
        case 7: return &kFont7;
        case 8: return &kFont8;
        default: return nullptr;
    }
}

bool decodeGlyph(const BuiltinFont& font, uint16_t code, uint8_t* mask) {
    if (code < kFirstCode || code > kLastCode) return false;
    const BuiltinGlyph& glyph = font.glyphs[code - kFirstCode];
    const uint8_t* data = font.data + glyph.offset;
    if (font.runLength) {
        decodeRuns(data, glyph.width, font.height, mask);
    } else {
        decodeBitmap(data, glyph.width, font.height, mask);
    }
    return true;
}

}  // namespace tftfonts
