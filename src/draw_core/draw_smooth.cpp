/*
 * Computes the signed distance from a point to a ring sector for smoothShape, which turns it into
 * pixel coverage. The point is first measured against the full ring, then against the two rays
 * that bound the sector, and the larger distance wins, as the shape is where both overlap. Round
 * ends are joined on afterwards by taking the smaller distance.
 */
#include "draw_smooth.h"

namespace drawcore {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegrees = 180.0f / kPi;

// Degrees clockwise from `from` to `to`, in 0..360.
float sweep(float from, float to) {
    const float d = std::fmod(to - from, 360.0f);
    // fmod keeps the sign of its first argument, so a negative remainder is moved up a turn: from
    // 350 to 10 gives -340, hence 20.
    return d < 0 ? d + 360.0f : d;
}

// Distance from a point at `radius` and `degrees` off a ray, measured across the ray.
float acrossRay(float radius, float degrees) {
    // Past 90 degrees the nearest point of the ray is its origin, so the distance stays at radius.
    const float a = std::min(std::fabs(degrees), 90.0f) / kDegrees;
    return radius * std::sin(a);
}

}  // namespace

float ArcShape::operator()(float x, float y) const {
    const RingShape ring{cx, cy, inner, outer};
    const float span = sweep(startDeg, endDeg);
    // Ends a whole number of turns apart, such as 0 and 360, sweep to 0 but mean the full ring;
    // equal ends do not.
    if (span == 0.0f && endDeg != startDeg) return ring(x, y);
    const float radius = std::hypot(x - cx, y - cy);
    const float angle = std::atan2(y - cy, x - cx) * kDegrees;
    const float fromStart = sweep(startDeg, angle);
    const float toEnd = span - fromStart;
    const bool inside = fromStart <= span;
    // With a span of 0..90 and radius 10, a point at 30 degrees gives -min(5, 8.66) = -5, and one
    // at 120 gives min(10, 5) = 5.
    const float edge = inside ? -std::min(acrossRay(radius, fromStart), acrossRay(radius, toEnd))
                              : std::min(acrossRay(radius, 360.0f - fromStart), acrossRay(radius, -toEnd));
    float d = std::max(ring(x, y), edge);
    if (roundEnds) {
        const float middle = (inner + outer) / 2;
        const float half = (outer - inner) / 2;
        for (const float a : {startDeg, endDeg}) {
            const float ex = cx + middle * std::cos(a / kDegrees);
            const float ey = cy + middle * std::sin(a / kDegrees);
            d = std::min(d, std::hypot(x - ex, y - ey) - half);
        }
    }
    return d;
}

}  // namespace drawcore
