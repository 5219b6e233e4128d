// Midpoint circles, their quadrants and halves, and the rounded rectangles built from them.
#include <algorithm>

#include "draw_shapes.h"

namespace drawcore {
namespace {

// The midpoint walk of the first octant: calls visit(x, y) for every step,
// x growing from 1 while x < y.
template <typename Visit>
void walkCircle(int32_t r, Visit visit) {
    // f is the midpoint decision value: its sign tells whether y must step down, and ddx and ddy
    // hold its next increments. With r = 3 the visits are (1, 3) and (2, 2). With r = 1 the single
    // visit is (1, 0), so the last one may have x = y + 1. A radius of 0 or less gives no visits.
    int32_t f = 1 - r;
    int32_t ddx = 1;
    int32_t ddy = -2 * r;
    int32_t x = 0;
    int32_t y = r;
    while (x < y) {
        if (f >= 0) {
            --y;
            ddy += 2;
            f += ddy;
        }
        ++x;
        ddx += 2;
        f += ddx;
        visit(x, y);
    }
}

constexpr uint8_t kTopLeft = 1;
constexpr uint8_t kTopRight = 2;
constexpr uint8_t kBottomRight = 4;
constexpr uint8_t kBottomLeft = 8;

}  // namespace

void circle(Surface& s, int32_t x0, int32_t y0, int32_t r, uint16_t colour) {
    // The walk starts at x = 1, so the four pixels on the axes are set here; with r = 0 they all
    // fall on the centre.
    setPixel(s, x0, int64_t{y0} + r, colour);
    setPixel(s, x0, int64_t{y0} - r, colour);
    setPixel(s, int64_t{x0} + r, y0, colour);
    setPixel(s, int64_t{x0} - r, y0, colour);
    circleQuadrants(s, x0, y0, r, kTopLeft | kTopRight | kBottomRight | kBottomLeft, colour);
}

void circleQuadrants(Surface& s, int32_t x0, int32_t y0, int32_t r, uint8_t quadrants, uint16_t colour) {
    auto plot = [&](int64_t dx, int64_t dy) { setPixel(s, x0 + dx, y0 + dy, colour); };
    walkCircle(r, [&](int64_t x, int64_t y) {
        if (quadrants & kBottomRight) {
            plot(x, y);
            plot(y, x);
        }
        if (quadrants & kTopRight) {
            plot(x, -y);
            plot(y, -x);
        }
        if (quadrants & kBottomLeft) {
            plot(-x, y);
            plot(-y, x);
        }
        if (quadrants & kTopLeft) {
            plot(-x, -y);
            plot(-y, -x);
        }
    });
}

void fillCircleHalves(Surface& s, int32_t x0, int32_t y0, int32_t r, uint8_t halves, int32_t delta, uint16_t colour) {
    if (r <= 0) return;
    const int64_t stretch = int64_t{delta} + 1;
    auto spans = [&](int64_t column, int64_t top, int64_t half) {
        // The span's top does not depend on delta, so delta lengthens it downwards only.
        const int64_t length = 2 * half + stretch;
        if (halves & 1) fillColumn(s, x0 + column, y0 - top, length, colour);
        if (halves & 2) fillColumn(s, x0 - column, y0 - top, length, colour);
    };
    int32_t px = 0;
    int32_t py = r;
    walkCircle(r, [&](int32_t x, int32_t y) {
        // The column at x is skipped when x = y + 1, because the step below then draws that same
        // column. A drop in y means that column py is complete, with px as its half height. With r
        // = 3 and delta 0, columns 1, 2 and 3 get lengths 7, 5 and 3.
        if (x < y + 1) spans(x, y, y);
        if (y != py) {
            spans(py, px, px);
            py = y;
        }
        px = x;
    });
}

void fillCircle(Surface& s, int32_t x0, int32_t y0, int32_t r, uint16_t colour) {
    fillColumn(s, x0, int64_t{y0} - r, 2 * int64_t{r} + 1, colour);
    fillCircleHalves(s, x0, y0, r, 3, 0, colour);
}

namespace {
int32_t cappedRadius(int32_t w, int32_t h, int32_t r) { return std::min(r, std::min(w, h) / 2); }
}  // namespace

void roundRect(Surface& s, int32_t x, int32_t y, int32_t w, int32_t h, int32_t r, uint16_t colour) {
    r = cappedRadius(w, h, r);
    const int64_t right = int64_t{x} + w - 1;
    const int64_t bottom = int64_t{y} + h - 1;
    // The straight sides supply the pixels level with the corner centres, which the quadrant walk
    // leaves out. With w = 20 and r = 5 the top row covers x + 5 to x + 14, from one centre to the
    // other.
    fillRow(s, int64_t{x} + r, y, int64_t{w} - 2 * r, colour);
    fillRow(s, int64_t{x} + r, bottom, int64_t{w} - 2 * r, colour);
    fillColumn(s, x, int64_t{y} + r, int64_t{h} - 2 * r, colour);
    fillColumn(s, right, int64_t{y} + r, int64_t{h} - 2 * r, colour);
    const auto left = static_cast<int32_t>(int64_t{x} + r);
    const auto top = static_cast<int32_t>(int64_t{y} + r);
    const auto rightCentre = static_cast<int32_t>(right - r);
    const auto bottomCentre = static_cast<int32_t>(bottom - r);
    circleQuadrants(s, left, top, r, kTopLeft, colour);
    circleQuadrants(s, rightCentre, top, r, kTopRight, colour);
    circleQuadrants(s, rightCentre, bottomCentre, r, kBottomRight, colour);
    circleQuadrants(s, left, bottomCentre, r, kBottomLeft, colour);
}

void fillRoundRect(Surface& s, int32_t x, int32_t y, int32_t w, int32_t h, int32_t r, uint16_t colour) {
    r = cappedRadius(w, h, r);
    fillRect(s, int64_t{x} + r, y, int64_t{w} - 2 * r, h, colour);
    const auto top = static_cast<int32_t>(int64_t{y} + r);
    // fillCircleHalves adds one more to this, so a span of half height r becomes h long: h = 10
    // and r = 3 give stretch 3 and a length of 2 * 3 + 4 = 10. The rectangle above already covers
    // both centre columns.
    const auto stretch = static_cast<int32_t>(int64_t{h} - 2 * r - 1);
    fillCircleHalves(s, static_cast<int32_t>(int64_t{x} + w - r - 1), top, r, 1, stretch, colour);
    fillCircleHalves(s, static_cast<int32_t>(int64_t{x} + r), top, r, 2, stretch, colour);
}

}  // namespace drawcore
