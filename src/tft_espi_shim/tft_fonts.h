// The built-in numbered fonts 2, 4, 6, 7 and 8: each glyph a cell of the
// font's full height, drawn with its top left at the cursor. Codes 32..127 only.
#pragma once
#include <cstdint>

namespace tftfonts {

struct BuiltinGlyph {
    uint8_t width;    // cell width and advance
    uint16_t offset;  // first byte of the glyph in the font's data
};

struct BuiltinFont {
    uint8_t height;
    uint8_t baseline;  // the cell row that the baseline datums put on the given y
    bool runLength;    // glyphs coded as runs; otherwise as bitmap rows padded to bytes
    const BuiltinGlyph* glyphs;  // codes 32..127
    const uint8_t* data;
};

constexpr uint16_t kFirstCode = 32;
constexpr uint16_t kLastCode = 127;
constexpr int kMaxWidth = 64;
constexpr int kMaxHeight = 75;

// The font of a number, or null (fonts 1, 3, 5 and numbers above 8 have no table here).
const BuiltinFont* builtinFont(uint8_t number);

// The ink of one glyph, one byte per pixel row by row (width x height bytes):
// false when the font has no glyph for the code.
bool decodeGlyph(const BuiltinFont& font, uint16_t code, uint8_t* mask);

}  // namespace tftfonts
