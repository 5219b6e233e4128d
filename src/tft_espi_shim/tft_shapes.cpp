// Solid primitives: each one a drawing-core shape in the stored value of its colour.
#include "TFT_eSPI.h"
#include "draw_pixels.h"
#include "draw_shapes.h"

namespace {

// Keeps the low 16 bits, so values outside -32768..32767 wrap: 70000 becomes 4464.
int16_t narrow(int32_t v) { return static_cast<int16_t>(v); }

// One channel of a gradient step: from a to b over `steps` steps.
uint32_t between(uint32_t a, uint32_t b, int64_t step, int64_t steps) {
    // The difference is taken in signed 64 bits because b may be below a. From 31 to 0, step 1 of
    // 4 gives 31 + (-31 / 4) = 24, the division truncating towards zero. With no steps, as in a
    // gradient one pixel long, the result is a.
    return steps <= 0 ? a : static_cast<uint32_t>(a + (static_cast<int64_t>(b) - a) * step / steps);
}

// Each RGB565 channel is interpolated separately, so that no carry or borrow crosses from one
// channel into the next.
uint16_t gradientColour(uint16_t c1, uint16_t c2, int64_t step, int64_t steps) {
    const uint32_t r = between(c1 >> 11, c2 >> 11, step, steps);
    const uint32_t g = between((c1 >> 5) & 0x3F, (c2 >> 5) & 0x3F, step, steps);
    const uint32_t b = between(c1 & 0x1F, c2 & 0x1F, step, steps);
    return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

}  // namespace

void TFT_eSPI::drawPixel(int32_t x, int32_t y, uint32_t color) {
    // storedValue is virtual: a sprite turns the colour into the value its own depth keeps, so the
    // shapes here need no case for the depth. A colour must pass through it once before reaching
    // the drawing core.
    paint([&](drawcore::Surface& s) { drawcore::setPixel(s, x, y, storedValue(color)); });
}

// Uses the current width and height, which setRotation swaps for landscape. A sprite's fillSprite
// also arrives here.
void TFT_eSPI::fillScreen(uint32_t color) { fillRect(0, 0, _width, _height, color); }

void TFT_eSPI::fillRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t color) {
    paint([&](drawcore::Surface& s) { drawcore::fillRect(s, x, y, w, h, storedValue(color)); });
}

void TFT_eSPI::drawRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t color) {
    paint([&](drawcore::Surface& s) {
        const uint16_t v = storedValue(color);
        drawcore::fillRow(s, x, y, w, v);
        // The last row is y + h - 1, so y = 10 and h = 5 end on row 14. The sum is made in 64 bits
        // because it could overflow 32 bits for coordinates near the limit. The corners are
        // written twice, with the same value.
        drawcore::fillRow(s, x, int64_t{y} + h - 1, w, v);
        drawcore::fillColumn(s, x, y, h, v);
        drawcore::fillColumn(s, int64_t{x} + w - 1, y, h, v);
    });
}

void TFT_eSPI::drawFastHLine(int32_t x, int32_t y, int32_t w, uint32_t color) {
    paint([&](drawcore::Surface& s) { drawcore::fillRow(s, x, y, w, storedValue(color)); });
}

void TFT_eSPI::drawFastVLine(int32_t x, int32_t y, int32_t h, uint32_t color) {
    paint([&](drawcore::Surface& s) { drawcore::fillColumn(s, x, y, h, storedValue(color)); });
}

void TFT_eSPI::drawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t color) {
    paint([&](drawcore::Surface& s) {
        // Line ends are reduced to 16 bits before the core sees them, so the slope is worked out
        // from the wrapped coordinates when an end lies outside that range.
        drawcore::line(s, narrow(x0), narrow(y0), narrow(x1), narrow(y1), storedValue(color));
    });
}

void TFT_eSPI::drawCircle(int32_t x0, int32_t y0, int32_t r, uint32_t color) {
    paint([&](drawcore::Surface& s) { drawcore::circle(s, x0, y0, r, storedValue(color)); });
}

void TFT_eSPI::fillCircle(int32_t x0, int32_t y0, int32_t r, uint32_t color) {
    paint([&](drawcore::Surface& s) { drawcore::fillCircle(s, x0, y0, r, storedValue(color)); });
}

void TFT_eSPI::drawCircleHelper(int32_t x0, int32_t y0, int32_t r, uint8_t cornername, uint32_t color) {
    // The corner mask goes to the core unchanged; its bits are interpreted there, as they are for
    // fillCircleHelper.
    paint([&](drawcore::Surface& s) { drawcore::circleQuadrants(s, x0, y0, r, cornername, storedValue(color)); });
}

void TFT_eSPI::fillCircleHelper(int32_t x0, int32_t y0, int32_t r, uint8_t cornername, int32_t delta,
                                uint32_t color) {
    paint([&](drawcore::Surface& s) {
        drawcore::fillCircleHalves(s, x0, y0, r, cornername, delta, storedValue(color));
    });
}

void TFT_eSPI::drawRoundRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t radius, uint32_t color) {
    paint([&](drawcore::Surface& s) { drawcore::roundRect(s, x, y, w, h, radius, storedValue(color)); });
}

void TFT_eSPI::fillRoundRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t radius, uint32_t color) {
    paint([&](drawcore::Surface& s) { drawcore::fillRoundRect(s, x, y, w, h, radius, storedValue(color)); });
}

void TFT_eSPI::drawTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                            uint32_t color) {
    paint([&](drawcore::Surface& s) {
        // All three corners are reduced to 16 bits, as the ends in drawLine are.
        drawcore::triangle(s, narrow(x1), narrow(y1), narrow(x2), narrow(y2), narrow(x3), narrow(y3),
                           storedValue(color));
    });
}

void TFT_eSPI::fillTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                            uint32_t color) {
    paint([&](drawcore::Surface& s) { drawcore::fillTriangle(s, x1, y1, x2, y2, x3, y3, storedValue(color)); });
}

void TFT_eSPI::drawEllipse(int16_t x0, int16_t y0, int32_t rx, int32_t ry, uint16_t color) {
    paint([&](drawcore::Surface& s) { drawcore::ellipse(s, x0, y0, rx, ry, storedValue(color)); });
}

void TFT_eSPI::fillEllipse(int16_t x0, int16_t y0, int32_t rx, int32_t ry, uint16_t color) {
    paint([&](drawcore::Surface& s) { drawcore::fillEllipse(s, x0, y0, rx, ry, storedValue(color)); });
}

// Paints one solid row per step, from color1 at the top to color2 at the bottom. A height of zero
// or less leaves the loop unentered.
void TFT_eSPI::fillRectVGradient(int16_t x, int16_t y, int16_t w, int16_t h, uint32_t color1, uint32_t color2) {
    paint([&](drawcore::Surface& s) {
        for (int64_t row = 0; row < h; ++row) {
            // Dividing by h - 1 rather than h makes the last row exactly color2: with h = 5 the
            // rows are steps 0 to 4 of 4. With h = 1 there are no steps and the row takes color1.
            // Only the low 16 bits of the colours count.
            const uint16_t c = gradientColour(static_cast<uint16_t>(color1), static_cast<uint16_t>(color2), row, h - 1);
            drawcore::fillRow(s, x, y + row, w, storedValue(c));
        }
    });
}

// The same scheme as fillRectVGradient turned sideways: one solid column per step, with color1 at
// the left and color2 at the right.
void TFT_eSPI::fillRectHGradient(int16_t x, int16_t y, int16_t w, int16_t h, uint32_t color1, uint32_t color2) {
    paint([&](drawcore::Surface& s) {
        for (int64_t column = 0; column < w; ++column) {
            const uint16_t c =
                gradientColour(static_cast<uint16_t>(color1), static_cast<uint16_t>(color2), column, w - 1);
            // The gradient is computed in RGB565 and converted to the stored value only here,
            // since stored values may be swapped bytes or palette indices and cannot be
            // interpolated.
            drawcore::fillColumn(s, x + column, y, h, storedValue(c));
        }
    });
}

// A 1-bit picture; its clear bits in bgcolor unless transparent.
void TFT_eSPI::drawBits(int16_t x, int16_t y, const uint8_t* bitmap, int16_t w, int16_t h, uint16_t fgcolor,
                        uint16_t bgcolor, bool transparent, bool lsbFirst) {
    // A null picture draws nothing; the check comes before paint, so no drawing is started for it.
    if (!bitmap) return;
    paint([&](drawcore::Surface& s) {
        // Both colours are converted once, ahead of the per-pixel callback.
        const uint16_t fg = storedValue(fgcolor);
        const uint16_t bg = storedValue(bgcolor);
        drawcore::copyPicture(s, x, y, w, h, [&](int64_t c, int64_t r, uint16_t& out) {
            const bool set = drawcore::bitAt(bitmap, w, c, r, lsbFirst);
            out = set ? fg : bg;
            // Returning false leaves the target pixel as it was, so with transparent set only the
            // ink is written and the value in out does not matter.
            return set || !transparent;
        });
    });
}

void TFT_eSPI::drawBitmap(int16_t x, int16_t y, const uint8_t* bitmap, int16_t w, int16_t h, uint16_t fgcolor) {
    // The second fgcolor only fills the bgcolor parameter, which has no effect when transparent is
    // true.
    drawBits(x, y, bitmap, w, h, fgcolor, fgcolor, true, false);
}

void TFT_eSPI::drawBitmap(int16_t x, int16_t y, const uint8_t* bitmap, int16_t w, int16_t h, uint16_t fgcolor,
                          uint16_t bgcolor) {
    // Not transparent: clear bits are painted in bgcolor, so the whole w x h cell is overwritten.
    drawBits(x, y, bitmap, w, h, fgcolor, bgcolor, false, false);
}

void TFT_eSPI::drawXBitmap(int16_t x, int16_t y, const uint8_t* bitmap, int16_t w, int16_t h, uint16_t fgcolor) {
    // XBM data keeps the leftmost pixel in the lowest bit of each byte, so lsbFirst is true: a
    // byte of 0x01 inks the first pixel, where drawBitmap would ink the eighth.
    drawBits(x, y, bitmap, w, h, fgcolor, fgcolor, true, true);
}

void TFT_eSPI::drawXBitmap(int16_t x, int16_t y, const uint8_t* bitmap, int16_t w, int16_t h, uint16_t fgcolor,
                           uint16_t bgcolor) {
    drawBits(x, y, bitmap, w, h, fgcolor, bgcolor, false, true);
}

// Only records the pair and repaints nothing. These are the colours in which 1-bit sprites are
// pushed, so set them before the push.
void TFT_eSPI::setBitmapColor(uint16_t fgcolor, uint16_t bgcolor) {
    bitmap_fg = fgcolor;
    bitmap_bg = bgcolor;
}
