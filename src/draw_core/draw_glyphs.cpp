/*
 * Paints text glyphs as scaled blocks through fillRect, either from the five column bytes of the
 * classic font or from a GFX font's packed bitmap. glyphOf looks up a character's entry in the
 * font's table, and gfxGlyph reads that entry's bits from the font's bitmap, so font and glyph
 * must belong together. GlyphScale sets the spacing and size of the blocks for both painters.
 */
#include "draw_glyphs.h"

namespace drawcore {
namespace {

constexpr int kClassicColumns = 5;
constexpr int kClassicRows = 8;

void block(Surface& s, int64_t x, int64_t y, GlyphScale scale, uint16_t colour) {
    fillRect(s, x, y, scale.blockWidth(), scale.blockHeight(), colour);
}

}  // namespace

void classicGlyph(Surface& s, int64_t x, int64_t y, const uint8_t* columns, GlyphScale scale, uint16_t fg,
                  uint16_t bg, bool opaque) {
    for (int64_t i = 0; i < kClassicColumns; ++i) {
        for (int64_t j = 0; j < kClassicRows; ++j) {
            const bool set = (columns[i] >> j) & 1;
            if (set || opaque) block(s, x + i * scale.x, y + j * scale.y, scale, set ? fg : bg);
        }
    }
    if (opaque) fillRect(s, x + kClassicColumns * scale.x, y, scale.x, kClassicRows * int64_t{scale.y}, bg);
}

// Runs of set bits along each bitmap row become one block row each.
void gfxGlyph(Surface& s, int64_t x, int64_t y, const GFXfont& font, const GFXglyph& glyph, GlyphScale scale,
              uint16_t fg) {
    const uint8_t* bits = font.bitmap + glyph.bitmapOffset;
    const int64_t left = x + int64_t{glyph.xOffset} * scale.x;
    const int64_t top = y + int64_t{glyph.yOffset} * scale.y;
    // Bits run on from row to row without byte padding, top bit first.
    auto bit = [&](int64_t index) { return (bits[index / 8] >> (7 - index % 8)) & 1; };
    const bool gapless = scale.margin == 0;
    for (int64_t row = 0; row < glyph.height; ++row) {
        int64_t column = 0;
        while (column < glyph.width) {
            if (!bit(row * glyph.width + column)) {
                ++column;
                continue;
            }
            int64_t end = column + 1;
            while (gapless && end < glyph.width && bit(row * glyph.width + end)) ++end;
            // A run of 3 at scale 2 without margin is 2 * 2 + 2 = 6 wide. With a margin, runs stay
            // one pixel long so that the gaps remain.
            const int64_t width = (end - column - 1) * scale.x + scale.blockWidth();
            if (width > 0) fillRect(s, left + column * scale.x, top + row * scale.y, width, scale.blockHeight(), fg);
            column = end;
        }
    }
}

const GFXglyph* glyphOf(const GFXfont& font, uint8_t code) {
    if (code < font.first || code > font.last || !font.glyph) return nullptr;
    // The table starts at font.first: with first 32, code 65 takes entry 33.
    return &font.glyph[code - font.first];
}

}  // namespace drawcore
