// Reference versions of the outlined and filled shapes, written straight from
// the algorithms' descriptions and painting into a PixelMask, so the drawing
// layer's output can be compared with them pixel by pixel.
#pragma once
#include <cstdint>

#include "canvas.h"

namespace gfxtest {

// Bresenham's line: 16-bit arithmetic, runs along the major axis (x on a tie),
// both end points drawn.
void referenceLine(PixelMask& mask, int16_t x0, int16_t y0, int16_t x1, int16_t y1);

// Midpoint circle outline.
void referenceCircle(PixelMask& mask, int32_t x0, int32_t y0, int32_t r);

// Halves of a filled circle from vertical spans (bit 0 right, bit 1 left),
// every span lengthened by delta.
void referenceCircleHalves(PixelMask& mask, int32_t x0, int32_t y0, int32_t r, int corners, int32_t delta);

// A filled circle: the centre column and both halves.
void referenceFilledCircle(PixelMask& mask, int32_t x0, int32_t y0, int32_t r);

// One character cell at (x, y) for a glyph's five column bytes (bit 0 the top
// row), each glyph pixel a size x size square: the pixels of the set bits
// (set = true), or of the clear bits and the spacing column (set = false).
void referenceGlyph(PixelMask& mask, int32_t x, int32_t y, const uint8_t* columns, int32_t size, bool set);

// A span of a signed length from a start (negative lengths extend before the
// start, zero is nothing), as the span fills define it.
struct Range {
    int64_t first;
    int64_t last;
};
Range spanRange(int64_t start, int64_t length);

}  // namespace gfxtest
