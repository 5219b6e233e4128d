// Anti-aliased shapes: the drawing core gives each pixel's coverage; here it
// is blended with the background colour, or with the pixel already there.
#include <algorithm>

#include "TFT_eSPI.h"
#include "draw_shapes.h"
#include "draw_smooth.h"

namespace {

// The library measures arc angles from 6 o'clock; the core from 3 o'clock.
constexpr float kFromSixOClock = 90.0f;

}  // namespace

void TFT_eSPI::blendPixel(drawcore::Surface& s, int64_t x, int64_t y, uint32_t fg, uint32_t bg, uint8_t alpha) {
    // TFT_ESPI_READ_BACK is a marker, not a colour: it asks for the pixel already there, turned
    // from its stored form back to RGB565. The pointer from at() is used unchecked, so the
    // position must lie inside the surface.
    const uint16_t under = bg == TFT_ESPI_READ_BACK ? colourOf(*s.at(static_cast<int32_t>(x), static_cast<int32_t>(y)))
                                                    : static_cast<uint16_t>(bg);
    // Full coverage takes the foreground as it is and skips the blend.
    const uint16_t colour = alpha == 255 ? static_cast<uint16_t>(fg) : alphaBlend(alpha, static_cast<uint16_t>(fg), under);
    drawcore::setPixel(s, x, y, storedValue(colour));
}

// The common path of the anti-aliased shapes: the shape supplies its bounding box and the
// coverage, and blendPixel turns each coverage value into a stored pixel.
template <typename Shape>
void TFT_eSPI::smooth(const Shape& shape, uint32_t fg, uint32_t bg) {
    paint([&](drawcore::Surface& s) {
        drawcore::smoothShape(s, shape.box(), shape,
                              [&](int64_t x, int64_t y, uint8_t alpha) { blendPixel(s, x, y, fg, bg, alpha); });
    });
}

// Returns the colour the pixel holds afterwards, or 0 when the position is outside the surface.
uint16_t TFT_eSPI::drawPixel(int32_t x, int32_t y, uint32_t color, uint8_t alpha, uint32_t bg_color) {
    uint16_t stored = 0;
    paint([&](drawcore::Surface& s) {
        // Needed because both blendPixel and the read below access the pixel directly.
        if (x < 0 || y < 0 || x >= s.width || y >= s.height) return;
        blendPixel(s, x, y, color, bg_color, alpha);
        // Read back rather than taken from the blend, so a sprite of lower depth reports the
        // colour it could really keep.
        stored = colourOf(*s.at(x, y));
    });
    return stored;
}

void TFT_eSPI::drawArc(int32_t x, int32_t y, int32_t r, int32_t ir, uint32_t startAngle, uint32_t endAngle,
                       uint32_t fg_color, uint32_t bg_color, bool smoothArc) {
    if (smoothArc) {
        drawSmoothArc(x, y, r, ir, startAngle, endAngle, fg_color, bg_color, false);
        return;
    }
    paint([&](drawcore::Surface& s) {
        // Adding 90 turns the angle origin: 0 at 6 o'clock becomes 90 measured from 3 o'clock. The
        // core takes the inner radius first. This hard-edged form does not use bg_color.
        drawcore::fillArc(s, x, y, ir, r, startAngle + kFromSixOClock, endAngle + kFromSixOClock,
                          storedValue(fg_color));
    });
}

void TFT_eSPI::drawSmoothArc(int32_t x, int32_t y, int32_t r, int32_t ir, uint32_t startAngle, uint32_t endAngle,
                             uint32_t fg_color, uint32_t bg_color, bool roundEnds) {
    // Equal angles draw nothing; a full ring is asked for as 0 to 360.
    if (startAngle == endAngle) return;
    // Angles are capped at 360 before the offset, so the core receives 90 to 450: an arc from 270
    // to 400 is passed as 360 to 450.
    const float start = static_cast<float>(std::min<uint32_t>(startAngle, 360)) + kFromSixOClock;
    const float end = static_cast<float>(std::min<uint32_t>(endAngle, 360)) + kFromSixOClock;
    // The two radii may come in either order.
    const float inner = static_cast<float>(std::min(r, ir));
    const float outer = static_cast<float>(std::max(r, ir));
    // Half a pixel on each side makes both radii inclusive: 18 and 20 give a band from 17.5 to
    // 20.5, three pixels wide.
    smooth(drawcore::ArcShape{static_cast<float>(x), static_cast<float>(y), inner - 0.5f, outer + 0.5f, start, end,
                              roundEnds},
           fg_color, bg_color);
}

void TFT_eSPI::drawSmoothCircle(int32_t x, int32_t y, int32_t r, uint32_t fg_color, uint32_t bg_color) {
    const float radius = static_cast<float>(r);
    // A ring one pixel wide, centred on the radius: r = 10 covers 9.5 to 10.5.
    smooth(drawcore::RingShape{static_cast<float>(x), static_cast<float>(y), radius - 0.5f, radius + 0.5f}, fg_color,
           bg_color);
}

void TFT_eSPI::fillSmoothCircle(int32_t x, int32_t y, int32_t r, uint32_t color, uint32_t bg_color) {
    smooth(drawcore::DiscShape{static_cast<float>(x), static_cast<float>(y), static_cast<float>(r) + 0.5f}, color,
           bg_color);
}

void TFT_eSPI::drawSmoothRoundRect(int32_t x, int32_t y, int32_t r, int32_t ir, int32_t w, int32_t h,
                                   uint32_t fg_color, uint32_t bg_color, uint8_t) {
    const float outer = static_cast<float>(std::max(r, ir));
    const float inner = static_cast<float>(std::min(r, ir));
    // These four values are the centres of the corner arcs, not the edges. With x = 10, w = 50 and
    // an outer radius of 8, left is 18 and right is 51, so the shape reaches columns 10 and 59.
    const float left = static_cast<float>(x) + outer;
    const float top = static_cast<float>(y) + outer;
    const float right = static_cast<float>(x) + static_cast<float>(w) - 1 - outer;
    const float bottom = static_cast<float>(y) + static_cast<float>(h) - 1 - outer;
    smooth(drawcore::RoundRectShape{left, top, right, bottom, inner - 0.5f, outer + 0.5f}, fg_color, bg_color);
}

void TFT_eSPI::fillSmoothRoundRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t radius, uint32_t color,
                                   uint32_t bg_color) {
    // Caps the radius at half the shorter side: a 30 x 20 box asked for 15 gets 10. The inner max
    // keeps the upper limit from going negative, which std::clamp does not allow with a lower
    // limit of 0.
    const float r = static_cast<float>(std::clamp(radius, 0, std::max(0, std::min(w, h) / 2)));
    // The hugely negative inner radius means no pixel falls within a hole, so the outline shape
    // comes out filled.
    smooth(drawcore::RoundRectShape{x + r, y + r, x + w - 1 - r, y + h - 1 - r, -1e9f, r + 0.5f}, color, bg_color);
}

void TFT_eSPI::drawSpot(float ax, float ay, float r, uint32_t fg_color, uint32_t bg_color) {
    // The radius is used as given, without the half pixel that fillSmoothCircle adds, and the
    // centre may lie between pixels.
    smooth(drawcore::DiscShape{ax, ay, r}, fg_color, bg_color);
}

void TFT_eSPI::drawWideLine(float ax, float ay, float bx, float by, float wd, uint32_t fg_color, uint32_t bg_color) {
    // A wide line is a wedge with equal radii at both ends: a width of 5 gives 2.5 each.
    drawWedgeLine(ax, ay, bx, by, wd / 2, wd / 2, fg_color, bg_color);
}

void TFT_eSPI::drawWedgeLine(float ax, float ay, float bx, float by, float aw, float bw, uint32_t fg_color,
                             uint32_t bg_color) {
    smooth(drawcore::WedgeShape{ax, ay, bx, by, aw, bw}, fg_color, bg_color);
}
