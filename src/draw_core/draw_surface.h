// The drawing core shared by the display libraries: an RGB565 picture that
// every drawing call lands in, clipped to its edges, and the span fills that
// all shapes are built from. Coordinates arrive as 64-bit values so that no
// shape computed from 16-bit arguments can wrap around before it is clipped.
#pragma once
#include <cstdint>

namespace drawcore {

// `width` x `height` visible pixels, rows `stride` pixels apart. `written`
// counts every pixel stored, so that the owner learns after a call how much
// reached the picture.
struct Surface {
    uint16_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;
    uint64_t written = 0;

    bool empty() const { return !pixels || width <= 0 || height <= 0; }
    uint16_t* at(int32_t x, int32_t y) const { return pixels + static_cast<int64_t>(y) * stride + x; }
};

// An inclusive range of rows or columns.
struct Span {
    int64_t first;
    int64_t last;
    bool empty() const { return first > last; }
};

// A start and a signed length: a negative length extends before the start, zero is nothing.
Span spanOf(int64_t start, int64_t length);
// The part of a span that lies within 0 .. size-1.
Span clipSpan(Span span, int64_t size);

void setPixel(Surface& surface, int64_t x, int64_t y, uint16_t colour);
// Rectangles and lines of signed lengths, as the span fills define them.
void fillRect(Surface& surface, int64_t x, int64_t y, int64_t w, int64_t h, uint16_t colour);
void fillRow(Surface& surface, int64_t x, int64_t y, int64_t w, uint16_t colour);
void fillColumn(Surface& surface, int64_t x, int64_t y, int64_t h, uint16_t colour);
// The inclusive run x0..x1 (either order) of row y.
void fillBetween(Surface& surface, int64_t x0, int64_t x1, int64_t y, uint16_t colour);

}  // namespace drawcore
