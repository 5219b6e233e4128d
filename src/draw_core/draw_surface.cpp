// Clipping and span fills: the only code that stores pixels of a solid colour.
#include "draw_surface.h"

#include <algorithm>

namespace drawcore {

Span spanOf(int64_t start, int64_t length) {
    if (length == 0) return {0, -1};
    // The start pixel belongs to the run in both directions: from 10, length 3 gives 10..12 and
    // length -3 gives 8..10.
    return length > 0 ? Span{start, start + length - 1} : Span{start + length + 1, start};
}

Span clipSpan(Span span, int64_t size) { return {std::max<int64_t>(span.first, 0), std::min(span.last, size - 1)}; }

void setPixel(Surface& surface, int64_t x, int64_t y, uint16_t colour) {
    // The range check runs on the 64-bit values, so the narrowing casts below cannot change them.
    if (surface.empty() || x < 0 || y < 0 || x >= surface.width || y >= surface.height) return;
    *surface.at(static_cast<int32_t>(x), static_cast<int32_t>(y)) = colour;
    ++surface.written;
}

void fillRect(Surface& surface, int64_t x, int64_t y, int64_t w, int64_t h, uint16_t colour) {
    if (surface.empty()) return;
    const Span columns = clipSpan(spanOf(x, w), surface.width);
    const Span rows = clipSpan(spanOf(y, h), surface.height);
    // An empty span would make the count zero or negative and so spoil the total added to written.
    if (columns.empty() || rows.empty()) return;
    const auto left = static_cast<int32_t>(columns.first);
    const int64_t count = columns.last - columns.first + 1;
    for (int64_t row = rows.first; row <= rows.last; ++row) {
        // Filled row by row because stride may differ from width; pixels between rows are left
        // alone.
        std::fill_n(surface.at(left, static_cast<int32_t>(row)), count, colour);
    }
    surface.written += static_cast<uint64_t>(count * (rows.last - rows.first + 1));
}

void fillRow(Surface& surface, int64_t x, int64_t y, int64_t w, uint16_t colour) { fillRect(surface, x, y, w, 1, colour); }

void fillColumn(Surface& surface, int64_t x, int64_t y, int64_t h, uint16_t colour) {
    fillRect(surface, x, y, 1, h, colour);
}

void fillBetween(Surface& surface, int64_t x0, int64_t x1, int64_t y, uint16_t colour) {
    // The length is at least 1, so equal ends paint one pixel; 7 and 4 become start 4, length 4.
    fillRect(surface, std::min(x0, x1), y, std::max(x0, x1) - std::min(x0, x1) + 1, 1, colour);
}

}  // namespace drawcore
