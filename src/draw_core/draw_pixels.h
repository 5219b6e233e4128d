// Pictures of any pixel format, copied into a surface: a source gives the
// colour of each picture pixel, or says that it is transparent. The pixel
// formats the display libraries share are decoded here too.
#pragma once
#include <algorithm>
#include <cstdint>

#include "draw_surface.h"

namespace drawcore {

// RGB565 packing: the top 5, 6 and 5 bits of 8-bit channels.
constexpr uint16_t rgb565(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<uint16_t>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (b >> 3));
}
constexpr uint16_t swapBytes(uint16_t value) { return static_cast<uint16_t>((value << 8) | (value >> 8)); }

// Bit (column, row) of a 1-bit picture whose rows start on byte boundaries;
// the first pixel of a byte is its top bit, or with lsbFirst (XBM) its bottom bit.
inline bool bitAt(const uint8_t* bits, int64_t width, int64_t column, int64_t row, bool lsbFirst = false) {
    const uint8_t byte = bits[row * ((width + 7) / 8) + column / 8];
    const int shift = static_cast<int>(column % 8);
    return (byte >> (lsbFirst ? shift : 7 - shift)) & 1;
}

// A w x h picture at (x, y): source(column, row, colour) sets colour and
// returns true for each pixel to store. Only the visible part is visited;
// pictures with no rows or columns draw nothing.
template <typename Source>
void copyPicture(Surface& s, int64_t x, int64_t y, int64_t w, int64_t h, Source source) {
    if (s.empty() || w <= 0 || h <= 0) return;
    const Span columns = clipSpan({x, x + w - 1}, s.width);
    const Span rows = clipSpan({y, y + h - 1}, s.height);
    for (int64_t row = rows.first; row <= rows.last; ++row) {
        uint16_t* out = s.at(0, static_cast<int32_t>(row));
        for (int64_t column = columns.first; column <= columns.last; ++column) {
            uint16_t colour;
            if (!source(column - x, row - y, colour)) continue;
            out[column] = colour;
            ++s.written;
        }
    }
}

// RGB565 rows copied whole (`pitch` pixels apart in the picture), optionally byte-swapped.
void copyRgb565(Surface& s, int64_t x, int64_t y, const uint16_t* pixels, int64_t w, int64_t h, int64_t pitch,
                bool swapped = false);

}  // namespace drawcore
