// Anti-aliased shapes as signed distance fields. A shape tells, for a point,
// how far it lies from the shape's edge (negative inside); each pixel whose
// centre lies less than half a pixel outside is handed to the caller with its
// coverage, 1..255 (255 from half a pixel inside on). The caller blends, so
// that each library keeps its own pixel format and blending rules.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "draw_surface.h"

namespace drawcore {

// A box of pixels that holds the whole shape (inclusive corners).
struct PixelBox {
    int64_t x0, y0, x1, y1;
};

inline uint8_t coverageAt(float distance) {
    const float c = std::clamp(0.5f - distance, 0.0f, 1.0f);
    return static_cast<uint8_t>(std::lround(c * 255.0f));
}

// Visits the box's pixels on the surface; plot(x, y, coverage) for each covered one.
template <typename Distance, typename Plot>
void smoothShape(const Surface& s, PixelBox box, Distance distance, Plot plot) {
    if (s.empty()) return;
    const Span columns = clipSpan({box.x0, box.x1}, s.width);
    const Span rows = clipSpan({box.y0, box.y1}, s.height);
    for (int64_t y = rows.first; y <= rows.last; ++y) {
        for (int64_t x = columns.first; x <= columns.last; ++x) {
            const uint8_t coverage = coverageAt(distance(static_cast<float>(x), static_cast<float>(y)));
            if (coverage) plot(x, y, coverage);
        }
    }
}

// A disc of radius r around (cx, cy).
struct DiscShape {
    float cx, cy, r;
    float operator()(float x, float y) const { return std::hypot(x - cx, y - cy) - r; }
    PixelBox box() const { return boxAround(cx, cy, r); }
    static PixelBox boxAround(float cx, float cy, float r) {
        return {static_cast<int64_t>(std::floor(cx - r - 1)), static_cast<int64_t>(std::floor(cy - r - 1)),
                static_cast<int64_t>(std::ceil(cx + r + 1)), static_cast<int64_t>(std::ceil(cy + r + 1))};
    }
};

// A ring between radii inner and outer.
struct RingShape {
    float cx, cy, inner, outer;
    float operator()(float x, float y) const {
        const float d = std::hypot(x - cx, y - cy);
        return std::max(d - outer, inner - d);
    }
    PixelBox box() const { return DiscShape::boxAround(cx, cy, outer); }
};

// A stroke from a to b whose half-width changes linearly from ra to rb, with round ends.
struct WedgeShape {
    float ax, ay, bx, by, ra, rb;
    float operator()(float x, float y) const {
        const float dx = bx - ax;
        const float dy = by - ay;
        const float length2 = dx * dx + dy * dy;
        const float t = length2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / length2, 0.0f, 1.0f) : 0.0f;
        return std::hypot(x - (ax + t * dx), y - (ay + t * dy)) - (ra + t * (rb - ra));
    }
    PixelBox box() const {
        const float r = std::max(ra, rb) + 1;
        return {static_cast<int64_t>(std::floor(std::min(ax, bx) - r)),
                static_cast<int64_t>(std::floor(std::min(ay, by) - r)),
                static_cast<int64_t>(std::ceil(std::max(ax, bx) + r)),
                static_cast<int64_t>(std::ceil(std::max(ay, by) + r))};
    }
};

// The band between two rounded rectangles that share the corner centres
// (x0, y0) .. (x1, y1): from `inner` to `outer` away from that core box.
struct RoundRectShape {
    float x0, y0, x1, y1, inner, outer;
    float operator()(float x, float y) const {
        const float dx = std::max({x0 - x, 0.0f, x - x1});
        const float dy = std::max({y0 - y, 0.0f, y - y1});
        const float d = (dx > 0 || dy > 0) ? std::hypot(dx, dy) : -std::min({x - x0, x1 - x, y - y0, y1 - y});
        return std::max(d - outer, inner - d);
    }
    PixelBox box() const {
        return {static_cast<int64_t>(std::floor(x0 - outer - 1)), static_cast<int64_t>(std::floor(y0 - outer - 1)),
                static_cast<int64_t>(std::ceil(x1 + outer + 1)), static_cast<int64_t>(std::ceil(y1 + outer + 1))};
    }
};

// A ring sector from startDeg clockwise to endDeg (0 degrees along +x, y
// down); with round ends each end is a half disc as wide as the ring.
struct ArcShape {
    float cx, cy, inner, outer, startDeg, endDeg;
    bool roundEnds;
    float operator()(float x, float y) const;
    PixelBox box() const { return DiscShape::boxAround(cx, cy, outer); }
};

}  // namespace drawcore
