/*
 * Works out which pixels a line, glyph, circle, rounded rectangle, triangle, ellipse or arc should
 * cover and adds them to a mask for comparison with what was drawn. Circles and rounded corners
 * share one midpoint walk, and the filled ones turn its points into columns. Ellipses and arcs
 * test every pixel of the mask against a formula instead. Most sums run in 64 bits so that extreme
 * sizes do not overflow, while the line wraps at 16 bits on purpose. The functions only add
 * pixels, so shapes can be combined in one mask.
 */
#include "reference_shapes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace gfxtest {
namespace {

// Keeps the low 16 bits: 40000 becomes -25536.
int16_t wrap16(int32_t value) { return static_cast<int16_t>(value); }

// The difference wraps before its sign is dropped, so 40000 gives 25536. The one value without a
// positive partner, -32768, stays negative.
int16_t magnitude16(int32_t difference) {
    const int16_t d = wrap16(difference);
    return wrap16(d < 0 ? -static_cast<int32_t>(d) : d);
}

void addColumn(PixelMask& mask, int64_t x, int64_t top, int64_t length) {
    // Must return before spanRange, which gives an inverted range for a zero length.
    if (length == 0) return;
    const Range rows = spanRange(top, length);
    mask.addBox(x, rows.first, x, rows.last);
}

// The midpoint walk of the first octant; visit(x, y) after every step.
template <typename Visit>
void midpointWalk(int32_t r, Visit visit) {
    // f tells whether the next step leaves the circle, and ddx and ddy are its growing increments.
    // For r = 2 the walk visits (1, 2) and then (2, 1); for r of 0 or less it visits nothing. The
    // start point (0, r) is not visited, so callers add it themselves.
    int64_t f = 1 - static_cast<int64_t>(r);
    int64_t ddx = 1;
    int64_t ddy = -2 * static_cast<int64_t>(r);
    int64_t x = 0;
    int64_t y = r;
    // Tested before the step, so the last point can lie past the diagonal, as (2, 1) does.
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

// A negative length runs backwards and includes the start: 3 from 10 gives 10 to 12, and -3 gives
// 8 to 10. Callers must rule out zero.
Range spanRange(int64_t start, int64_t length) {
    if (length > 0) return {start, start + length - 1};
    return {start + length + 1, start};
}

void referenceLine(PixelMask& mask, int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    // The longer axis is walked; a tie goes to x because the comparison is strict.
    const bool steep = magnitude16(y1 - y0) > magnitude16(x1 - x0);
    int16_t startMajor = steep ? y0 : x0;
    int16_t startMinor = steep ? x0 : y0;
    int16_t endMajor = steep ? y1 : x1;
    int16_t endMinor = steep ? x1 : y1;
    // Swapping both coordinates makes the walk go upwards, so a line has the same pixels from
    // either end.
    if (startMajor > endMajor) {
        std::swap(startMajor, endMajor);
        std::swap(startMinor, endMinor);
    }
    const int16_t dmajor = wrap16(endMajor - startMajor);
    // A span above 32767 wraps to a negative value, and such a line has no pixels at all.
    if (dmajor < 0) return;
    const int16_t dminor = magnitude16(endMinor - startMinor);
    const int16_t step = startMinor < endMinor ? 1 : -1;
    // Starting at half the length centres the steps. From (0, 0) to (3, 1) err starts at 1 and
    // drops below zero after the second pixel, which gives (0,0), (1,0), (2,1), (3,1).
    int16_t err = wrap16(dmajor / 2);
    int16_t minor = startMinor;
    // The counter is 32 bits wide so that a line ending at 32767 still terminates.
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
            // Bit 0 is the top row. The sixth column is blank spacing, and the test on column
            // keeps it from being read from the five bytes; it counts as background when set is
            // false.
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
    // The walk starts beside the axes, so the four axis points were added above. Each visited
    // point is mirrored into all eight octants.
    midpointWalk(r, [&](int64_t x, int64_t y) {
        for (const int64_t sx : {1, -1}) {
            for (const int64_t sy : {1, -1}) {
                mask.add(x0 + sx * x, y0 + sy * y);
                mask.add(x0 + sx * y, y0 + sy * x);
            }
        }
    });
}

// Fills columns on the right for bit 1 and on the left for bit 2, leaving out the centre column,
// which callers cover. A positive delta lengthens each column downwards.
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
        // Points past the diagonal are skipped here, since the other branch handles those columns.
        if (x < y + 1) columnPair(x, y);
        // The outer column at py is final only once y moves on, so it takes the previous x as its
        // half height. For r = 2 this gives columns 1 with half height 2 and columns 2 with half
        // height 1.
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

namespace gfxtest {

void referenceQuadrants(PixelMask& mask, int32_t x0, int32_t y0, int32_t r, int quadrants) {
    struct Quadrant {
        int bit;
        int sx;
        int sy;
    };
    // With y growing downwards the bits go clockwise from the top left: 1, 2, 4, 8. Points on the
    // axes are left out, and the straight edges of the caller supply them.
    const Quadrant all[] = {{1, -1, -1}, {2, 1, -1}, {4, 1, 1}, {8, -1, 1}};
    midpointWalk(r, [&](int64_t x, int64_t y) {
        for (const Quadrant& q : all) {
            if (!(quadrants & q.bit)) continue;
            mask.add(x0 + q.sx * x, y0 + q.sy * y);
            mask.add(x0 + q.sx * y, y0 + q.sy * x);
        }
    });
}

namespace {
// Limits the radius to half the shorter side, rounded down: 10x5 with radius 8 gives 2.
int64_t capped(int64_t w, int64_t h, int64_t r) { return std::min(r, std::min(w, h) / 2); }

void addRow(PixelMask& mask, int64_t x, int64_t y, int64_t length) {
    if (length == 0) return;
    const Range columns = spanRange(x, length);
    mask.addBox(columns.first, y, columns.last, y);
}
}  // namespace

void referenceRoundRect(PixelMask& mask, int32_t x, int32_t y, int32_t w, int32_t h, int32_t radius) {
    const int64_t r = capped(w, h, radius);
    const int64_t right = int64_t{x} + w - 1;
    const int64_t bottom = int64_t{y} + h - 1;
    // For w = 10 and r = 2 the edge runs from x + 2 to x + 7, exactly between the corner arcs.
    addRow(mask, x + r, y, w - 2 * r);
    addRow(mask, x + r, bottom, w - 2 * r);
    addColumn(mask, x, y + r, h - 2 * r);
    addColumn(mask, right, y + r, h - 2 * r);
    const auto r32 = static_cast<int32_t>(r);
    referenceQuadrants(mask, static_cast<int32_t>(x + r), static_cast<int32_t>(y + r), r32, 1);
    referenceQuadrants(mask, static_cast<int32_t>(right - r), static_cast<int32_t>(y + r), r32, 2);
    referenceQuadrants(mask, static_cast<int32_t>(right - r), static_cast<int32_t>(bottom - r), r32, 4);
    referenceQuadrants(mask, static_cast<int32_t>(x + r), static_cast<int32_t>(bottom - r), r32, 8);
}

void referenceFilledRoundRect(PixelMask& mask, int32_t x, int32_t y, int32_t w, int32_t h, int32_t radius) {
    const int64_t r = capped(w, h, radius);
    // Zero sizes are excluded because spanRange cannot express an empty range.
    if (w - 2 * r != 0 && h != 0) {
        const Range columns = spanRange(x + r, w - 2 * r);
        const Range rows = spanRange(y, h);
        mask.addBox(columns.first, rows.first, columns.last, rows.last);
    }
    // Chosen so that a column of half height r has length h: with h = 10 and r = 2 the stretch is
    // 5, and 2 * 2 + 5 + 1 is 10.
    const auto stretch = static_cast<int32_t>(h - 2 * r - 1);
    const auto r32 = static_cast<int32_t>(r);
    referenceCircleHalves(mask, static_cast<int32_t>(int64_t{x} + w - r - 1), static_cast<int32_t>(y + r), r32, 1,
                          stretch);
    referenceCircleHalves(mask, static_cast<int32_t>(x + r), static_cast<int32_t>(y + r), r32, 2, stretch);
}

void referenceFilledTriangle(PixelMask& mask, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2,
                             int32_t y2) {
    int64_t x[3] = {x0, x1, x2};
    int64_t y[3] = {y0, y1, y2};
    // Sorted by y with the stable swaps of the classic walk.
    if (y[0] > y[1]) std::swap(y[0], y[1]), std::swap(x[0], x[1]);
    if (y[1] > y[2]) std::swap(y[2], y[1]), std::swap(x[2], x[1]);
    if (y[0] > y[1]) std::swap(y[0], y[1]), std::swap(x[0], x[1]);
    auto row = [&](int64_t a, int64_t b, int64_t yy) {
        if (a > b) std::swap(a, b);
        mask.addBox(a, yy, b, yy);
    };
    // All three points on one row: the widest span is drawn, and the divisions by dy02 below never
    // see zero.
    if (y[0] == y[2]) {
        row(std::min({x[0], x[1], x[2]}), std::max({x[0], x[1], x[2]}), y[0]);
        return;
    }
    const int64_t dx01 = x[1] - x[0], dy01 = y[1] - y[0], dx02 = x[2] - x[0], dy02 = y[2] - y[0];
    const int64_t dx12 = x[2] - x[1], dy12 = y[2] - y[1];
    int64_t sa = 0;
    int64_t sb = 0;
    // The middle row belongs to the first loop only if the bottom is flat. Otherwise the second
    // loop takes it, so neither loop divides by a zero height.
    const int64_t last = y[1] == y[2] ? y[1] : y[1] - 1;
    int64_t yy = y[0];
    for (; yy <= last; ++yy) {
        // The divisions cut towards zero, also for edges that lean left, so rounding differs from
        // a floor.
        row(x[0] + sa / dy01, x[0] + sb / dy02, yy);
        sa += dx01;
        sb += dx02;
    }
    // Restarts both sums for the current row, since the left term now follows the edge from the
    // middle point to the last.
    sa = dx12 * (yy - y[1]);
    sb = dx02 * (yy - y[0]);
    for (; yy <= y[2]; ++yy) {
        row(x[1] + sa / dy12, x[0] + sb / dy02, yy);
        sa += dx12;
        sb += dx02;
    }
}

namespace {

// Pixels of a shape given by a membership test, optionally only its border.
template <typename Inside>
void addShape(PixelMask& mask, Inside inside, bool outline) {
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            if (!inside(x, y)) continue;
            // A pixel is border if one of its four neighbours is outside the shape. Neighbours off
            // the mask are tested by the formula too, so the panel's edge does not create an
            // outline.
            const bool border = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            if (!outline || border) mask.add(x, y);
        }
    }
}

}  // namespace

void referenceEllipse(PixelMask& mask, int32_t x0, int32_t y0, int32_t rx, int32_t ry, bool outline) {
    if (rx < 0 || ry < 0) return;
    const int64_t a = rx;
    const int64_t b = ry;
    addShape(
        mask,
        [&](int64_t x, int64_t y) {
            const int64_t dx = x - x0;
            const int64_t dy = y - y0;
            // Needed when a is 0: the formula below would then accept the centre column at any
            // height.
            if (dy < -b || dy > b) return false;
            // With b at 0 the formula holds for every dx, so the width is checked directly.
            if (b == 0) return dx >= -a && dx <= a;
            return dx * dx * b * b + dy * dy * a * a <= a * a * b * b;
        },
        outline);
}

void referenceArc(PixelMask& mask, int32_t x0, int32_t y0, int32_t r1, int32_t r2, float start, float end,
                  bool outline) {
    const double inner = std::min(r1, r2);
    const double outer = std::max(r1, r2);
    if (outer < 0 || !std::isfinite(start) || !std::isfinite(end)) return;
    auto turn = [](double degrees) {
        const double t = std::fmod(degrees, 360.0);
        return t < 0 ? t + 360.0 : t;
    };
    // Decided before the angles are reduced, because 0 to 360 would otherwise shrink to 0 to 0.
    const bool whole = double{end} - double{start} >= 360.0;
    const double from = turn(start);
    const double to = turn(end);
    addShape(
        mask,
        [&](int64_t x, int64_t y) {
            const double dx = static_cast<double>(x - x0);
            const double dy = static_cast<double>(y - y0);
            const double distance = std::sqrt(dx * dx + dy * dy);
            // The ring reaches half a pixel beyond both radii. An inner radius of 0 leaves no
            // hole.
            if (distance >= outer + 0.5) return false;
            if (inner > 0 && distance < inner - 0.5) return false;
            if (whole || (dx == 0 && dy == 0)) return true;
            // Since y grows downwards, angles run clockwise from the right, and 90 points straight
            // down.
            const double angle = turn(std::atan2(dy, dx) * 180.0 / M_PI);
            // A range such as 350 to 10 crosses zero, so either side of it is enough.
            return from <= to ? (angle >= from && angle <= to) : (angle >= from || angle <= to);
        },
        outline);
}

}  // namespace gfxtest
