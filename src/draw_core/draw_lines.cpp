// Lines and triangles.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "draw_shapes.h"

namespace drawcore {
namespace {

int16_t wrap16(int32_t value) { return static_cast<int16_t>(value); }
int16_t magnitude16(int32_t value) { return wrap16(std::abs(wrap16(value))); }

struct Corner {
    int64_t x;
    int64_t y;
};

// x of the edge from a to b on row y (a.y < b.y), truncated toward zero.
int64_t edgeAt(Corner a, Corner b, int64_t y) { return a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y); }

}  // namespace

void line(Surface& s, int16_t x0, int16_t y0, int16_t x1, int16_t y1, uint16_t colour) {
    const bool steep = magnitude16(y1 - y0) > magnitude16(x1 - x0);
    if (steep) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    if (x0 > x1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const int16_t dmajor = wrap16(x1 - x0);
    // The ends are ordered by now, so a negative value means the difference passed 32767 and
    // wrapped, as 40000 does to -25536; nothing is drawn then.
    if (dmajor < 0) return;
    const int16_t dminor = magnitude16(y1 - y0);
    const int16_t step = y0 < y1 ? 1 : -1;
    int16_t err = wrap16(dmajor / 2);
    int16_t minor = y0;
    // major is wider than x1, so the loop also ends when x1 is 32767.
    for (int32_t major = x0; major <= x1; ++major) {
        if (steep) {
            setPixel(s, minor, major, colour);
        } else {
            setPixel(s, major, minor, colour);
        }
        // err starts at half of dmajor, and minor steps when it falls below zero: from (0, 0) to
        // (4, 2) it begins at 2 and the rows are 0, 0, 1, 1, 2.
        err = wrap16(err - dminor);
        if (err < 0) {
            minor = wrap16(minor + step);
            err = wrap16(err + dmajor);
        }
    }
}

void triangle(Surface& s, int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t colour) {
    line(s, x0, y0, x1, y1, colour);
    line(s, x1, y1, x2, y2, colour);
    line(s, x2, y2, x0, y0, colour);
}

void fillTriangle(Surface& s, int64_t x0, int64_t y0, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                  uint16_t colour) {
    Corner c[3] = {{x0, y0}, {x1, y1}, {x2, y2}};
    std::stable_sort(c, c + 3, [](Corner a, Corner b) { return a.y < b.y; });
    const auto [top, middle, bottom] = c;
    // With all corners on one row edgeAt would divide by zero, so that row is filled from the
    // smallest x to the largest.
    if (top.y == bottom.y) {
        const auto [lo, hi] = std::minmax({top.x, middle.x, bottom.x});
        fillBetween(s, lo, hi, top.y, colour);
        return;
    }
    // The upper part ends one row above the middle corner, unless the lower edge is flat.
    const int64_t lastUpper = middle.y == bottom.y ? middle.y : middle.y - 1;
    const int64_t firstRow = std::max<int64_t>(top.y, 0);
    const int64_t lastRow = std::min<int64_t>(bottom.y, s.height - 1);
    for (int64_t y = firstRow; y <= std::min(lastUpper, lastRow); ++y) {
        fillBetween(s, edgeAt(top, middle, y), edgeAt(top, bottom, y), y, colour);
    }
    // A flat lower edge leaves no rows here, and a flat upper edge left none above, so edgeAt is
    // not given an edge without height. For corners (0, 0), (8, 4) and (0, 8), row 4 falls to this
    // loop and spans 0 to 8.
    for (int64_t y = std::max(lastUpper + 1, firstRow); y <= lastRow; ++y) {
        fillBetween(s, edgeAt(middle, bottom, y), edgeAt(top, bottom, y), y, colour);
    }
}

}  // namespace drawcore
