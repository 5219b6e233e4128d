// Pixel streaming into the address window, images and rectangles. A pixel
// pushed in "memory order" reaches the panel with its two bytes exchanged,
// because the bus sends the low byte of a little-endian value first.
#include <algorithm>

#include "TFT_eSPI.h"
#include "draw_pixels.h"
#include "draw_swap.h"

// The window may hang over the target's edges, as stream clips each piece. Negative sizes become
// 0, and pixels sent to such a window are dropped.
void TFT_eSPI::setAddrWindow(int32_t x, int32_t y, int32_t w, int32_t h) {
    _winX = x;
    _winY = y;
    _winW = std::max(w, 0);
    _winH = std::max(h, 0);
    // Each new window starts at its top left pixel, even when it equals the old one.
    _winNext = 0;
    busWritten(kWindowCommandBytes, 0);
}

void TFT_eSPI::setWindow(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    // The corners may come in either order and both belong to the window: 10 and 19 give a width
    // of 10.
    setAddrWindow(std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0) + 1, std::abs(y1 - y0) + 1);
}

// count pixels from the window's next position on, a row piece at a time:
// copy(destination, first, n) stores pixels first .. first+n-1 of the run.
template <typename Source>
void TFT_eSPI::stream(uint32_t count, Source copy) {
    // Widened before multiplying so that large windows can't overflow. The test for 0 also
    // protects the divisions by _winW and area below.
    const uint64_t area = uint64_t(_winW) * uint64_t(_winH);
    if (area == 0 || count == 0) return;
    uint64_t pixels = 0;
    paint([&](drawcore::Surface& s) {
        uint32_t done = 0;
        // A window as wide as a gapless surface takes whole rows in one piece.
        const bool rowsTouch = _winX == 0 && _winW == s.width && s.stride == s.width;
        while (done < count) {
            // _winNext counts pixels through the window row by row: at a width of 10, position 23
            // is row 2, column 3.
            const int64_t row = static_cast<int64_t>(_winNext / _winW);
            const int64_t column = static_cast<int64_t>(_winNext % _winW);
            const int64_t y = _winY + row;
            uint32_t piece = static_cast<uint32_t>(std::min<uint64_t>(count - done, _winW - column));
            if (rowsTouch && column == 0 && y >= 0) {
                // Limited by the pixels left, the rows left on the surface and the rows left in
                // the window. With a 320 x 240 window and 1000 pixels, 3 rows go as one piece of
                // 960 and the last 40 follow by themselves.
                const int64_t rows = std::min<int64_t>({(count - done) / _winW, s.height - y, _winH - row});
                if (rows > 1) piece = static_cast<uint32_t>(rows * _winW);
            }
            const int64_t pieceWidth = std::min<int64_t>(piece, _winW - column);
            const drawcore::Span visible =
                drawcore::clipSpan({_winX + column, _winX + column + pieceWidth - 1}, s.width);
            // Just the whole-row case makes a piece longer than its row part, and that case has
            // already been found to fit, so no clipping is needed.
            if (piece > pieceWidth) {
                copy(s.at(0, static_cast<int32_t>(y)), done, piece);
                s.written += piece;
            } else if (y >= 0 && y < s.height && !visible.empty()) {
                // Pixels cut off at the left are skipped in the source too: with _winX = -4 a row
                // starts on the surface at x = 0 with its pixel 4.
                const auto first = static_cast<uint32_t>(visible.first - (_winX + column));
                const auto n = static_cast<uint32_t>(visible.last - visible.first + 1);
                copy(s.at(static_cast<int32_t>(visible.first), static_cast<int32_t>(y)), done + first, n);
                s.written += n;
            }
            // Clipped pieces count as well; otherwise the following pixels would slide into the
            // wrong place.
            done += piece;
            // A full window starts over at its top left.
            _winNext = (_winNext + piece) % area;
        }
        pixels = s.written;
    });
    // If nothing landed on the surface, the bus is still told of the pixels, since they were sent
    // all the same.
    if (pixels == 0) busWritten(0, count);
}

void TFT_eSPI::streamRuns(uint32_t count, const uint16_t* data, bool swapped) {
    // Without data the window position stays where it was.
    if (!data) return;
    stream(count, [&](uint16_t* out, uint32_t first, uint32_t n) {
        const uint16_t* from = data + first;
        if (swapped) {
            drawcore::copySwapped(from, out, n);
        } else {
            std::copy_n(from, n, out);
        }
        // Converted in place after the copy, because such a target doesn't keep plain colours.
        // Where it does, the copied values are already final.
        if (!_storesColours) std::transform(out, out + n, out, [this](uint16_t c) { return storedValue(c); });
    });
}

void TFT_eSPI::pushColor(uint16_t color) { pushBlock(color, 1); }

void TFT_eSPI::pushColor(uint16_t color, uint32_t len) { pushBlock(color, len); }

// A colour repeated more often than the window holds only fills it once more.
void TFT_eSPI::pushBlock(uint16_t color, uint32_t len) {
    const uint64_t area = uint64_t(_winW) * uint64_t(_winH);
    // With a window of 100 pixels and len = 250, 100 are drawn, which colours every one of them.
    const uint32_t visible = area > 0 && len > area ? static_cast<uint32_t>(area) : len;
    const uint16_t value = storedValue(color);
    stream(visible, [value](uint16_t* out, uint32_t, uint32_t n) { std::fill_n(out, n, value); });
    // The pixels not drawn still move the position. In that example 100 drawn pixels lead back to
    // the start and the other 150 move it on by 50, just where 250 would have ended.
    if (area > 0) _winNext = (_winNext + (len - visible)) % area;
}

// streamRuns asks whether to exchange bytes and swap says the reverse: true means the values are
// already plain colours.
void TFT_eSPI::pushColors(uint16_t* data, uint32_t len, bool swap) { streamRuns(len, data, !swap); }

void TFT_eSPI::pushColors(uint8_t* data, uint32_t len) {
    if (!data) return;
    // Each pixel is two bytes, high byte first, so 0xF8, 0x00 is 0xF800 whatever _swapBytes says.
    // An odd last byte is ignored: 7 bytes make 3 pixels.
    stream(len / 2, [&](uint16_t* out, uint32_t first, uint32_t n) {
        for (uint32_t k = 0; k < n; ++k) {
            const uint8_t* pair = data + 2 * (first + k);
            out[k] = storedValue(static_cast<uint16_t>((pair[0] << 8) | pair[1]));
        }
    });
}

void TFT_eSPI::pushPixels(const void* data_in, uint32_t len) {
    streamRuns(len, static_cast<const uint16_t*>(data_in), !_swapBytes);
}

// A w x h picture: pixel(column, row, colour) sets the colour and returns true for each pixel to store.
template <typename Pixel>
void TFT_eSPI::pushPicture(int32_t x, int32_t y, int32_t w, int32_t h, Pixel pixel) {
    paint([&](drawcore::Surface& s) {
        drawcore::copyPicture(s, x, y, w, h, [&](int64_t c, int64_t r, uint16_t& out) {
            uint16_t colour;
            // colour has no value until pixel sets it, so it may be used only after a true result.
            if (!pixel(c, r, colour)) return false;
            out = storedValue(colour);
            return true;
        });
    });
}

void TFT_eSPI::pushImage(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* data) {
    if (!data) return;
    const bool swapped = !_swapBytes;
    pushPicture(x, y, w, h, [&](int64_t c, int64_t r, uint16_t& out) {
        // Rows follow each other at the full width w even if part of the picture is off the
        // target, as c and r count from the picture's own corner.
        const uint16_t v = data[r * w + c];
        out = swapped ? drawcore::swapBytes(v) : v;
        return true;
    });
}

void TFT_eSPI::pushImage(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t* data) {
    // The cast leads to the const overload; without it the call would come back here.
    pushImage(x, y, w, h, static_cast<const uint16_t*>(data));
}

void TFT_eSPI::pushImage(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* data, uint16_t transparent) {
    if (!data) return;
    const bool swapped = !_swapBytes;
    pushPicture(x, y, w, h, [&](int64_t c, int64_t r, uint16_t& out) {
        const uint16_t v = data[r * w + c];
        out = swapped ? drawcore::swapBytes(v) : v;
        return v != transparent;
    });
}

void TFT_eSPI::pushImage(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t* data, uint16_t transparent) {
    pushImage(x, y, w, h, static_cast<const uint16_t*>(data), transparent);
}

// Stored values of the narrow forms: a byte, a nibble or a bit per pixel, rows padded to bytes.
void TFT_eSPI::pushIndexed(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* data, bool bpp8,
                           uint16_t* cmap, int transparent) {
    if (!data || w <= 0) return;
    // bpp8 decides first; otherwise a colour map means 4 bits and its absence 1 bit.
    const int bits = bpp8 ? 8 : cmap ? 4 : 1;
    // A 4-bit row of 5 pixels takes (20 + 7) / 8 = 3 bytes, its last nibble unused.
    const int64_t rowBytes = (int64_t{w} * bits + 7) / 8;
    pushPicture(x, y, w, h, [&](int64_t c, int64_t r, uint16_t& out) {
        const int64_t bit = c * bits;
        const uint8_t byte = data[r * rowBytes + bit / 8];
        // The first pixel sits in the top bits. At 4 bits, c = 1 gives bit 4 and shift 0, so it is
        // the low nibble of byte 0.
        const int value = (byte >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
        // The index is compared, not its colour, so two map entries of the same colour can still
        // differ in transparency.
        if (value == transparent) return false;
        if (bits == 8) {
            // A map used at 8 bits needs an entry for each index that occurs, up to 256; at 4 bits
            // up to 16.
            out = cmap ? cmap[value] : color8to16(static_cast<uint8_t>(value));
        } else if (bits == 4) {
            out = cmap[value];
        } else {
            out = static_cast<uint16_t>(value ? bitmap_fg : bitmap_bg);
        }
        return true;
    });
}

void TFT_eSPI::pushImage(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* data, bool bpp8,
                         uint16_t* cmap) {
    // Indexes run from 0 to 255, so -1 matches none and every pixel is drawn.
    pushIndexed(x, y, w, h, data, bpp8, cmap, -1);
}

void TFT_eSPI::pushImage(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t* data, bool bpp8, uint16_t* cmap) {
    pushIndexed(x, y, w, h, data, bpp8, cmap, -1);
}

void TFT_eSPI::pushImage(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* data, uint8_t transparent,
                         bool bpp8, uint16_t* cmap) {
    pushIndexed(x, y, w, h, data, bpp8, cmap, transparent);
}

void TFT_eSPI::pushImage(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t* data, uint8_t transparent, bool bpp8,
                         uint16_t* cmap) {
    pushIndexed(x, y, w, h, data, bpp8, cmap, transparent);
}

uint16_t TFT_eSPI::readPixel(int32_t x, int32_t y) {
    const drawcore::Surface s = surface();
    if (s.empty() || x < 0 || y < 0 || x >= s.width || y >= s.height) return 0;
    return colourOf(*s.at(x, y));
}

// Pixels off the target read as 0.
void TFT_eSPI::readRect(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t* data) {
    // data must have room for w * h values; it is filled row by row without gaps.
    if (!data) return;
    for (int64_t r = 0; r < h; ++r) {
        for (int64_t c = 0; c < w; ++c) data[r * w + c] = readPixel(static_cast<int32_t>(x + c), static_cast<int32_t>(y + r));
    }
}

void TFT_eSPI::pushRect(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t* data) {
    if (!data) return;
    pushPicture(x, y, w, h, [&](int64_t c, int64_t r, uint16_t& out) {
        // Values are taken as plain colours regardless of _swapBytes, the form in which readRect
        // delivers them, so a block read there can be put back unchanged.
        out = data[r * w + c];
        return true;
    });
}
