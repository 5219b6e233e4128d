#include "reference_shapes.h"

#include <utility>

namespace gfxtest {
namespace {

int16_t wrap16(int32_t value) { return static_cast<int16_t>(value); }

int16_t magnitude16(int32_t difference) {
    const int16_t d = wrap16(difference);
    return wrap16(d < 0 ? -static_cast<int32_t>(d) : d);
}

void addColumn(PixelMask& mask, int64_t x, int64_t top, int64_t length) {
    if (length == 0) return;
    const Range rows = spanRange(top, length);
    mask.addBox(x, rows.first, x, rows.last);
}

// The midpoint walk of the first octant; visit(x, y) after every step.
template <typename Visit>
void midpointWalk(int32_t r, Visit visit) {
    int64_t f = 1 - static_cast<int64_t>(r);
    int64_t ddx = 1;
    int64_t ddy = -2 * static_cast<int64_t>(r);
    int64_t x = 0;
    int64_t y = r;
    while (x < y) {
        if (f >= 0) {
            y -= 1;
            ddy += 2;
            f += ddy;
        }
        x += 1;
        ddx += 2;
        f += ddx;
        visit(x, y);
    }
}

}  // namespace

Range spanRange(int64_t start, int64_t length) {
    if (length > 0) return {start, start + length - 1};
    return {start + length + 1, start};
}

void referenceLine(PixelMask& mask, int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    const bool steep = magnitude16(y1 - y0) > magnitude16(x1 - x0);
    int16_t startMajor = steep ? y0 : x0;
    int16_t startMinor = steep ? x0 : y0;
    int16_t endMajor = steep ? y1 : x1;
    int16_t endMinor = steep ? x1 : y1;
    if (startMajor > endMajor) {
        std::swap(startMajor, endMajor);
        std::swap(startMinor, endMinor);
    }
    const int16_t dmajor = wrap16(endMajor - startMajor);
    if (dmajor < 0) return;
    const int16_t dminor = magnitude16(endMinor - startMinor);
    const int16_t step = startMinor < endMinor ? 1 : -1;
    int16_t err = wrap16(dmajor / 2);
    int16_t minor = startMinor;
    for (int32_t major = startMajor; major <= endMajor; ++major) {
        if (steep) {
            mask.add(minor, major);
        } else {
            mask.add(major, minor);
        }
        err = wrap16(err - dminor);
        if (err < 0) {
            minor = wrap16(minor + step);
            err = wrap16(err + dmajor);
        }
    }
}

void referenceGlyph(PixelMask& mask, int32_t x, int32_t y, const uint8_t* columns, int32_t size, bool set) {
    for (int64_t column = 0; column < 6; ++column) {
        for (int64_t row = 0; row < 8; ++row) {
            const bool bit = column < 5 && ((columns[column] >> row) & 1);
            if (bit != set) continue;
            const int64_t left = x + column * size;
            const int64_t top = y + row * size;
            mask.addBox(left, top, left + size - 1, top + size - 1);
        }
    }
}

void referenceCircle(PixelMask& mask, int32_t x0, int32_t y0, int32_t r) {
    mask.add(x0, int64_t{y0} + r);
    mask.add(x0, int64_t{y0} - r);
    mask.add(int64_t{x0} + r, y0);
    mask.add(int64_t{x0} - r, y0);
    midpointWalk(r, [&](int64_t x, int64_t y) {
        for (const int64_t sx : {1, -1}) {
            for (const int64_t sy : {1, -1}) {
                mask.add(x0 + sx * x, y0 + sy * y);
                mask.add(x0 + sx * y, y0 + sy * x);
            }
        }
    });
}

void referenceCircleHalves(PixelMask& mask, int32_t x0, int32_t y0, int32_t r, int corners, int32_t delta) {
    if (r <= 0) return;
    const int64_t stretch = int64_t{delta} + 1;
    auto columnPair = [&](int64_t offset, int64_t half) {
        if (corners & 1) addColumn(mask, x0 + offset, y0 - half, 2 * half + stretch);
        if (corners & 2) addColumn(mask, x0 - offset, y0 - half, 2 * half + stretch);
    };
    int64_t px = 0;
    int64_t py = r;
    midpointWalk(r, [&](int64_t x, int64_t y) {
        if (x < y + 1) columnPair(x, y);
        if (y != py) {
            columnPair(py, px);
            py = y;
        }
        px = x;
    });
}

void referenceFilledCircle(PixelMask& mask, int32_t x0, int32_t y0, int32_t r) {
    addColumn(mask, x0, int64_t{y0} - r, 2 * int64_t{r} + 1);
    referenceCircleHalves(mask, x0, y0, r, 3, 0);
}

}  // namespace gfxtest
