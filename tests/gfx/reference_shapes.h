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

namespace gfxtest {

// Quarter outlines of a midpoint circle: bit 1 top-left, 2 top-right, 4 bottom-right, 8 bottom-left.
void referenceQuadrants(PixelMask& mask, int32_t x0, int32_t y0, int32_t r, int quadrants);

// Rounded rectangles: the radius capped at half the shorter side; the outline
// is four straight edges and four quarter circles, the fill a middle block and
// two stretched circle halves.
void referenceRoundRect(PixelMask& mask, int32_t x, int32_t y, int32_t w, int32_t h, int32_t r);
void referenceFilledRoundRect(PixelMask& mask, int32_t x, int32_t y, int32_t w, int32_t h, int32_t r);

// A filled triangle as the classic span walk does it: corners sorted by y,
// two running sums per part, one row span between the edges.
void referenceFilledTriangle(PixelMask& mask, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// Ellipses and ring sectors tested pixel by pixel over the whole mask from
// their definitions; `outline` keeps only pixels with a 4-neighbour outside.
void referenceEllipse(PixelMask& mask, int32_t x0, int32_t y0, int32_t rx, int32_t ry, bool outline);
void referenceArc(PixelMask& mask, int32_t x0, int32_t y0, int32_t r1, int32_t r2, float start, float end,
                  bool outline);

}  // namespace gfxtest
