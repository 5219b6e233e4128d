// Outlined and filled shapes, all built from the surface's pixel and span
// fills. Arguments keep the types the drawing libraries give them; anything
// derived from them is computed wide enough not to wrap before clipping.
#pragma once
#include <cstdint>

#include "draw_surface.h"

namespace drawcore {

// Bresenham's line in 16-bit arithmetic: runs along the major axis (x on a
// tie), both end points drawn, the same pixels in either direction.
void line(Surface& s, int16_t x0, int16_t y0, int16_t x1, int16_t y1, uint16_t colour);
void triangle(Surface& s, int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t colour);
// One row span per row: the corners sorted by y, each row filled between the
// two edges that cross it, their x truncated toward zero.
void fillTriangle(Surface& s, int64_t x0, int64_t y0, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                  uint16_t colour);

// Midpoint circles. Quadrant bits: 1 top-left, 2 top-right, 4 bottom-right, 8 bottom-left.
void circle(Surface& s, int32_t x0, int32_t y0, int32_t r, uint16_t colour);
void circleQuadrants(Surface& s, int32_t x0, int32_t y0, int32_t r, uint8_t quadrants, uint16_t colour);
// Halves of a filled circle from column spans (bit 0 right, bit 1 left), every
// span lengthened by delta; the centre column is not part of either half.
void fillCircleHalves(Surface& s, int32_t x0, int32_t y0, int32_t r, uint8_t halves, int32_t delta, uint16_t colour);
void fillCircle(Surface& s, int32_t x0, int32_t y0, int32_t r, uint16_t colour);

// Rounded rectangles: the radius is capped at half the shorter side.
void roundRect(Surface& s, int32_t x, int32_t y, int32_t w, int32_t h, int32_t r, uint16_t colour);
void fillRoundRect(Surface& s, int32_t x, int32_t y, int32_t w, int32_t h, int32_t r, uint16_t colour);

// Axis-aligned ellipses: the fill is every pixel (dx, dy) from the centre with
// |dy| <= ry and dx²·ry² + dy²·rx² <= rx²·ry² (a line when one radius is 0,
// nothing when either is negative); the outline is the fill's pixels with a 4-neighbour outside it.
void ellipse(Surface& s, int32_t x0, int32_t y0, int32_t rx, int32_t ry, uint16_t colour);
void fillEllipse(Surface& s, int32_t x0, int32_t y0, int32_t rx, int32_t ry, uint16_t colour);

// Ring sectors between two radii (either order), from startDeg clockwise to
// endDeg (0 degrees along +x, y down). A pixel belongs when its centre lies
// within half a pixel of the ring and its angle within the sector; the outline
// is the sector's pixels with a 4-neighbour outside it.
void arc(Surface& s, int32_t x0, int32_t y0, int32_t r1, int32_t r2, float startDeg, float endDeg, uint16_t colour);
void fillArc(Surface& s, int32_t x0, int32_t y0, int32_t r1, int32_t r2, float startDeg, float endDeg,
             uint16_t colour);

}  // namespace drawcore
