/*
 * Copies a block of RGB565 pixels into a surface: the block is clipped to the surface first, then
 * each visible row is copied in one go, byte-swapped on request.
 */
#include "draw_pixels.h"

#include "draw_swap.h"

namespace drawcore {

void copyRgb565(Surface& s, int64_t x, int64_t y, const uint16_t* pixels, int64_t w, int64_t h, int64_t pitch,
                bool swapped) {
    if (s.empty() || !pixels || w <= 0 || h <= 0) return;
    const Span columns = clipSpan({x, x + w - 1}, s.width);
    const Span rows = clipSpan({y, y + h - 1}, s.height);
    if (columns.empty() || rows.empty()) return;
    const int64_t count = columns.last - columns.first + 1;
    for (int64_t row = rows.first; row <= rows.last; ++row) {
        // Clipping moves the start within the picture: with x = -3 the first visible column is 0,
        // so reading begins at picture column 3.
        const uint16_t* from = pixels + (row - y) * pitch + (columns.first - x);
        uint16_t* to = s.at(static_cast<int32_t>(columns.first), static_cast<int32_t>(row));
        if (swapped) {
            copySwapped(from, to, static_cast<size_t>(count));
        } else {
            std::copy_n(from, count, to);
        }
    }
    s.written += static_cast<uint64_t>(count * (rows.last - rows.first + 1));
}

}  // namespace drawcore
