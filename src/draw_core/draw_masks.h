// Glyphs given as ink masks: one byte per glyph pixel, row by row, non-zero for
// ink. Every mask pixel becomes a block of the scale's size.
#pragma once
#include <cstdint>

#include "draw_glyphs.h"

namespace drawcore {

// The mask's ink in fg; with `opaque` its other pixels in bg as well.
void maskGlyph(Surface& s, int64_t x, int64_t y, const uint8_t* mask, int32_t w, int32_t h, GlyphScale scale,
               uint16_t fg, uint16_t bg, bool opaque);

}  // namespace drawcore
