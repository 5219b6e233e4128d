// Text glyphs: the classic 5x7 font in 6x8 cells and GFX fonts. Every glyph
// pixel becomes a block of scaleX x scaleY pixels, less `margin` on the right
// and at the bottom of each block.
#pragma once
#include <cstdint>

#include "draw_surface.h"
#include "gfxfont.h"

namespace drawcore {

struct GlyphScale {
    int32_t x = 1;
    int32_t y = 1;
    int32_t margin = 0;
    int64_t blockWidth() const { return x > margin ? x - margin : 0; }
    int64_t blockHeight() const { return y > margin ? y - margin : 0; }
};

// Cell of the classic font at (x, y) for a glyph's five column bytes (bit 0 the
// top row): the set bits in fg; with `opaque`, the clear bits and the sixth,
// spacing column in bg as well.
void classicGlyph(Surface& s, int64_t x, int64_t y, const uint8_t* columns, GlyphScale scale, uint16_t fg,
                  uint16_t bg, bool opaque);

// A GFX font glyph with its cursor on the baseline at (x, y); only set bits are painted.
void gfxGlyph(Surface& s, int64_t x, int64_t y, const GFXfont& font, const GFXglyph& glyph, GlyphScale scale,
              uint16_t fg);

// The glyph of a character code, or null when the font has none.
const GFXglyph* glyphOf(const GFXfont& font, uint8_t code);

}  // namespace drawcore
