// Ellipses and ring sectors, row by row within the surface.
#include <algorithm>
#include <cmath>

#include "draw_shapes.h"

namespace drawcore {
namespace {

// Half the width of an ellipse's row dy (-1 for rows outside it): the largest
// h with h²·ry² + dy²·rx² <= rx²·ry².
int64_t halfWidth(int64_t rx, int64_t ry, int64_t dy) {
    if (dy < -ry || dy > ry) return -1;
    // With ry = 0 the test below would hold for every h and the upward loop would never end.
    if (ry == 0) return rx;
    const int64_t limit = rx * rx * ry * ry - dy * dy * rx * rx;
    const int64_t ry2 = ry * ry;
    auto inside = [&](int64_t h) { return h * h * ry2 <= limit; };
    // The floating-point root is only a first guess; the two loops move it to the exact integer
    // bound. With rx = 5, ry = 3 and dy = 2, limit is 125 and the guess 3 stands, since 9 * 9 <=
    // 125 < 16 * 9.
    auto h = static_cast<int64_t>(static_cast<double>(rx) * std::sqrt(1.0 - static_cast<double>(dy * dy) / ry2));
    while (h > 0 && !inside(h)) --h;
    while (inside(h + 1)) ++h;
    return h;
}

struct Rows {
    int64_t first;
    int64_t last;
};

// The rows of a shape centred on y0 that extend `reach` up and down, within the surface.
Rows visibleRows(const Surface& s, int64_t y0, int64_t reach) {
    // A shape wholly above or below the surface gives first > last, so the callers' loops do not
    // run.
    return {std::max<int64_t>(y0 - reach, 0), std::min<int64_t>(y0 + reach, s.height - 1)};
}

}  // namespace

void fillEllipse(Surface& s, int32_t x0, int32_t y0, int32_t rx, int32_t ry, uint16_t colour) {
    if (rx < 0 || ry < 0) return;
    const Rows rows = visibleRows(s, y0, ry);
    for (int64_t y = rows.first; y <= rows.last; ++y) {
        const int64_t half = halfWidth(rx, ry, y - y0);
        fillBetween(s, x0 - half, x0 + half, y, colour);
    }
}

void ellipse(Surface& s, int32_t x0, int32_t y0, int32_t rx, int32_t ry, uint16_t colour) {
    if (rx < 0 || ry < 0) return;
    const Rows rows = visibleRows(s, y0, ry);
    for (int64_t y = rows.first; y <= rows.last; ++y) {
        const int64_t dy = y - y0;
        const int64_t half = halfWidth(rx, ry, dy);
        // A pixel has both vertical neighbours in the shape only up to the narrower adjacent row.
        // With rx = 5, ry = 3 and dy = 2 the adjacent half widths are 4 and 0, so dx 1 to 3 is
        // drawn on both sides. An outside row counts as -1, which makes the first and last rows
        // solid.
        const int64_t covered = std::min(halfWidth(rx, ry, dy - 1), halfWidth(rx, ry, dy + 1));
        // |dx| from `inner` to `half` has a neighbour outside: above, below or beside.
        const int64_t inner = std::min(covered + 1, half);
        if (inner == 0) {
            fillBetween(s, x0 - half, x0 + half, y, colour);
        } else {
            fillBetween(s, x0 - half, x0 - inner, y, colour);
            fillBetween(s, x0 + inner, x0 + half, y, colour);
        }
    }
}

namespace {

constexpr double kFullTurn = 360.0;

// Membership of the pixel at (dx, dy) from the centre in a ring sector.
class Sector {
public:
    Sector(int32_t r1, int32_t r2, float startDeg, float endDeg)
        : inner_(std::min(r1, r2)), outer_(std::max(r1, r2)) {
        valid_ = outer_ >= 0 && std::isfinite(startDeg) && std::isfinite(endDeg);
        // This is decided on the raw angles, because 0 and 360 both normalise to 0 and would leave
        // a single ray.
        whole_ = double{endDeg} - startDeg >= kFullTurn;
        start_ = normalised(startDeg);
        end_ = normalised(endDeg);
    }

    bool valid() const { return valid_; }
    int64_t outer() const { return outer_; }

    bool has(int64_t dx, int64_t dy) const {
        // Squared distances times four keep the half-pixel limits in integers: with outer radius 3
        // the limit is 49, so (3, 1) at 40 is in and (3, 2) at 52 is out.
        const int64_t d4 = 4 * (dx * dx + dy * dy);
        const int64_t outerEdge = 2 * outer_ + 1;
        if (d4 >= outerEdge * outerEdge) return false;
        if (inner_ > 0 && d4 < (2 * inner_ - 1) * (2 * inner_ - 1)) return false;
        // The centre has no direction, so the angles are not asked about it.
        if (whole_ || (dx == 0 && dy == 0)) return true;
        const double angle = normalised(std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 180.0 / M_PI);
        // A start above the end means the sector crosses 0: 350 to 370 is held as 350 to 10, so
        // 355 and 5 pass and 180 does not.
        return start_ <= end_ ? angle >= start_ && angle <= end_ : angle >= start_ || angle <= end_;
    }

private:
    static double normalised(double degrees) {
        const double turned = std::fmod(degrees, kFullTurn);
        return turned < 0 ? turned + kFullTurn : turned;
    }

    int64_t inner_;
    int64_t outer_;
    bool valid_ = false;
    bool whole_ = false;
    double start_ = 0;
    double end_ = 0;
};

// Fills the runs of each visible row whose pixels pass `keep(dx, dy)`.
template <typename Keep>
void fillRuns(Surface& s, int32_t x0, int32_t y0, int64_t reach, uint16_t colour, Keep keep) {
    const Rows rows = visibleRows(s, y0, reach);
    const int64_t left = std::max<int64_t>(int64_t{x0} - reach, 0);
    const int64_t right = std::min<int64_t>(int64_t{x0} + reach, s.width - 1);
    for (int64_t y = rows.first; y <= rows.last; ++y) {
        int64_t runStart = -1;
        // The extra step at right + 1 counts as not kept, which closes a run that reaches the
        // right edge; keep is not called for it.
        for (int64_t x = left; x <= right + 1; ++x) {
            const bool kept = x <= right && keep(x - x0, y - y0);
            if (kept && runStart < 0) runStart = x;
            if (!kept && runStart >= 0) {
                fillBetween(s, runStart, x - 1, y, colour);
                runStart = -1;
            }
        }
    }
}

}  // namespace

void fillArc(Surface& s, int32_t x0, int32_t y0, int32_t r1, int32_t r2, float startDeg, float endDeg,
             uint16_t colour) {
    const Sector sector(r1, r2, startDeg, endDeg);
    if (!sector.valid()) return;
    fillRuns(s, x0, y0, sector.outer(), colour, [&](int64_t dx, int64_t dy) { return sector.has(dx, dy); });
}

void arc(Surface& s, int32_t x0, int32_t y0, int32_t r1, int32_t r2, float startDeg, float endDeg, uint16_t colour) {
    const Sector sector(r1, r2, startDeg, endDeg);
    if (!sector.valid()) return;
    fillRuns(s, x0, y0, sector.outer(), colour, [&](int64_t dx, int64_t dy) {
        // Neighbours are tested by geometry alone, so a sector cut off by the surface edge gains
        // no outline there.
        return sector.has(dx, dy) && !(sector.has(dx - 1, dy) && sector.has(dx + 1, dy) && sector.has(dx, dy - 1) &&
                                       sector.has(dx, dy + 1));
    });
}

}  // namespace drawcore
