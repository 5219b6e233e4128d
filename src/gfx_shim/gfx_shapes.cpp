// Arduino_GFX's pixels, spans and shapes, each a single step of the drawing core.
#include "Arduino_GFX.h"
#include "draw_pixels.h"
#include "draw_shapes.h"

using drawcore::Surface;

// Each drawing method wraps its work in a lambda and hands it to paint, which supplies the
// drawcore::Surface the lambda draws on, so the shape arithmetic stays in drawcore. The lambdas
// capture their arguments by reference, so they are valid only while the method that made them is
// still running, and paint must not keep one for later. writePixel and fillScreen reach paint
// through drawPixel and fillRect. color565 only converts a value and needs no surface.
void Arduino_GFX::drawPixel(int16_t x, int16_t y, uint16_t colour) {
    paint([&](Surface& s) { drawcore::setPixel(s, x, y, colour); });
}

void Arduino_GFX::writePixel(int16_t x, int16_t y, uint16_t colour) { drawPixel(x, y, colour); }

// The extent is read from width_ and height_ at the time of the call, so a fill follows whatever
// size the object holds then.
void Arduino_GFX::fillScreen(uint16_t colour) { fillRect(0, 0, width_, height_, colour); }

void Arduino_GFX::fillRect(int16_t x, int16_t y, int16_t w, int16_t h, uint16_t colour) {
    paint([&](Surface& s) { drawcore::fillRect(s, x, y, w, h, colour); });
}

void Arduino_GFX::drawFastHLine(int16_t x, int16_t y, int16_t w, uint16_t colour) {
    paint([&](Surface& s) { drawcore::fillRow(s, x, y, w, colour); });
}

void Arduino_GFX::drawFastVLine(int16_t x, int16_t y, int16_t h, uint16_t colour) {
    paint([&](Surface& s) { drawcore::fillColumn(s, x, y, h, colour); });
}

// The far edges are computed in 16 bits, as the library computes them.
void Arduino_GFX::drawRect(int16_t x, int16_t y, int16_t w, int16_t h, uint16_t colour) {
    // The four edges share one paint call, so the outline is a single step. Each corner pixel
    // belongs to both a row and a column and is given the same colour both times.
    paint([&](Surface& s) {
        drawcore::fillRow(s, x, y, w, colour);
        // The sum is formed as int and then narrowed: y 10 with h 5 gives row 14, while y 32767
        // with h 2 gives 32768, which wraps to -32768.
        drawcore::fillRow(s, x, static_cast<int16_t>(y + h - 1), w, colour);
        drawcore::fillColumn(s, x, y, h, colour);
        drawcore::fillColumn(s, static_cast<int16_t>(x + w - 1), y, h, colour);
    });
}

void Arduino_GFX::drawRoundRect(int16_t x, int16_t y, int16_t w, int16_t h, int16_t radius, uint16_t colour) {
    paint([&](Surface& s) { drawcore::roundRect(s, x, y, w, h, radius, colour); });
}

void Arduino_GFX::fillRoundRect(int16_t x, int16_t y, int16_t w, int16_t h, int16_t radius, uint16_t colour) {
    paint([&](Surface& s) { drawcore::fillRoundRect(s, x, y, w, h, radius, colour); });
}

void Arduino_GFX::drawLine(int16_t x0, int16_t y0, int16_t x1, int16_t y1, uint16_t colour) {
    paint([&](Surface& s) { drawcore::line(s, x0, y0, x1, y1, colour); });
}

void Arduino_GFX::drawTriangle(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                               uint16_t colour) {
    paint([&](Surface& s) { drawcore::triangle(s, x0, y0, x1, y1, x2, y2, colour); });
}

void Arduino_GFX::fillTriangle(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                               uint16_t colour) {
    paint([&](Surface& s) { drawcore::fillTriangle(s, x0, y0, x1, y1, x2, y2, colour); });
}

void Arduino_GFX::drawCircle(int16_t x0, int16_t y0, int16_t r, uint16_t colour) {
    paint([&](Surface& s) { drawcore::circle(s, x0, y0, r, colour); });
}

void Arduino_GFX::fillCircle(int16_t x0, int16_t y0, int16_t r, uint16_t colour) {
    paint([&](Surface& s) { drawcore::fillCircle(s, x0, y0, r, colour); });
}

void Arduino_GFX::drawCircleHelper(int16_t x0, int16_t y0, int16_t r, uint8_t cornername, uint16_t colour) {
    paint([&](Surface& s) { drawcore::circleQuadrants(s, x0, y0, r, cornername, colour); });
}

// corners and delta go through unchecked; what they select is decided in
// drawcore::fillCircleHalves.
void Arduino_GFX::fillCircleHelper(int16_t x0, int16_t y0, int16_t r, uint8_t corners, int16_t delta,
                                   uint16_t colour) {
    paint([&](Surface& s) { drawcore::fillCircleHalves(s, x0, y0, r, corners, delta, colour); });
}

void Arduino_GFX::drawEllipse(int16_t x, int16_t y, int16_t rx, int16_t ry, uint16_t colour) {
    paint([&](Surface& s) { drawcore::ellipse(s, x, y, rx, ry, colour); });
}

void Arduino_GFX::fillEllipse(int16_t x, int16_t y, int16_t rx, int16_t ry, uint16_t colour) {
    paint([&](Surface& s) { drawcore::fillEllipse(s, x, y, rx, ry, colour); });
}

// The angles stay float all the way down, unlike the coordinates, so fractions reach drawcore::arc
// unrounded.
void Arduino_GFX::drawArc(int16_t x, int16_t y, int16_t r1, int16_t r2, float start, float end, uint16_t colour) {
    paint([&](Surface& s) { drawcore::arc(s, x, y, r1, r2, start, end, colour); });
}

void Arduino_GFX::fillArc(int16_t x, int16_t y, int16_t r1, int16_t r2, float start, float end, uint16_t colour) {
    paint([&](Surface& s) { drawcore::fillArc(s, x, y, r1, r2, start, end, colour); });
}

uint16_t Arduino_GFX::color565(uint8_t r, uint8_t g, uint8_t b) { return drawcore::rgb565(r, g, b); }
