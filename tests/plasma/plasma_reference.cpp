/*
 * Works out plasma pixels one at a time and finds which of the 256 phases a picture shows.
 * phaseShown tries the phases in ascending order, and frameMatches drops each at its first
 * differing pixel. The sine and palette tables come from plasma::buildTables itself, so a wrong
 * table entry does not show up as a difference here.
 */
#include "plasma_reference.h"

#include <cmath>

namespace plasma_reference {
namespace {

// The % operator keeps the sign, so -3 stays -3; adding 256 gives index 253.
int wrap(int index) { return ((index % 256) + 256) % 256; }

bool frameMatches(const plasma::Tables& tables, uint8_t t, int width, int height, int centreX,
                  int centreY, const PixelSource& shown) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (shown(x, y) != pixel(tables, t, centreX, centreY, x, y)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

const plasma::Tables& tables() {
    static const plasma::Tables built = [] {
        plasma::Tables t{};
        plasma::buildTables(t);
        return t;
    }();
    return built;
}

uint32_t rootByDefinition(uint64_t d2) {
    // The double square root may be off by rounding for large inputs; the two loops settle the
    // exact integer.
    uint64_t d = static_cast<uint64_t>(std::sqrt(static_cast<double>(d2)));
    while (d * d > d2) {
        --d;
    }
    while ((d + 1) * (d + 1) <= d2) {
        ++d;
    }
    return d < 255 ? static_cast<uint32_t>(d) : 255;
}

uint16_t pixel(const plasma::Tables& tables, uint8_t t, int centreX, int centreY, int x, int y) {
    const int64_t dx = x - centreX;
    const int64_t dy = y - centreY;
    const int d = static_cast<int>(rootByDefinition(static_cast<uint64_t>(dx * dx + dy * dy)));
    const int a = tables.sine[wrap(2 * x + t)];
    const int b = tables.sine[wrap(3 * y - t)];
    const int c = tables.sine[wrap(4 * d - 2 * t)];
    const int e = tables.sine[wrap(x + y + t / 2)];
    // Division truncates toward zero: a sum of -3 gives 0, where an arithmetic shift would give
    // -1.
    const int v = (a + b + c + e) / 4;
    return tables.palette[wrap(v + 128 + t)];
}

std::optional<uint8_t> phaseShown(const plasma::Tables& tables, int width, int height, int centreX,
                                  int centreY, const PixelSource& shown) {
    for (int t = 0; t < 256; ++t) {
        if (frameMatches(tables, static_cast<uint8_t>(t), width, height, centreX, centreY, shown)) {
            return static_cast<uint8_t>(t);
        }
    }
    return std::nullopt;
}

}  // namespace plasma_reference
