// Arduino_GFX: attaching, rotation, span fills and the single-pixel shapes.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "Arduino_GFX_Library.h"
#include "zepa.h"

namespace {

// An inclusive range of rows or columns.
struct Span {
    // Both ends belong to the range; first greater than last means that it is empty.
    int32_t first;
    int32_t last;
};

// A start and a signed length: a negative length extends before the start.
Span spanOf(int32_t start, int32_t length) {
    // From 10, length 3 gives 10 to 12 and length -3 gives 8 to 10. Length 0 gives 11 to 10, which
    // is empty.
    return length > 0 ? Span{start, start + length - 1} : Span{start + length + 1, start};
}

// A span wholly outside comes back with first above last, which Clipped::empty relies on.
Span clip(Span span, int32_t size) { return {std::max(span.first, 0), std::min(span.last, size - 1)}; }

// The part of a rectangle that lies on the panel, as both this object and the
// runtime see it, so that no call can reach outside the framebuffer.
struct Clipped {
    uint16_t* pixels = nullptr;
    int32_t stride = 0;
    Span columns{0, -1};
    Span rows{0, -1};

    bool empty() const { return !pixels || columns.first > columns.last || rows.first > rows.last; }
    int32_t count() const { return columns.last - columns.first + 1; }
    int32_t area() const { return count() * (rows.last - rows.first + 1); }
    // Valid only for a row inside rows of an area that is not empty, since nothing is checked
    // here.
    uint16_t* rowStart(int32_t row) const { return pixels + row * stride + columns.first; }
};

// The limits are the smaller of the object's and the panel's sizes, but the stride is the panel's
// own width, because that is how the framebuffer's rows are laid out.
Clipped clipToPanel(int32_t x, int32_t y, int32_t w, int32_t h, int16_t objectWidth, int16_t objectHeight) {
    Clipped clipped;
    clipped.pixels = zepa::framebuffer();
    clipped.stride = zepa::panelWidth();
    clipped.columns = clip(spanOf(x, w), std::min<int32_t>(objectWidth, clipped.stride));
    clipped.rows = clip(spanOf(y, h), std::min<int32_t>(objectHeight, zepa::panelHeight()));
    return clipped;
}

// Every drawing call sends the panel an address window (column and row commands
// with four data bytes each, then the memory-write command) and its pixels.
constexpr uint32_t kAddressWindowBytes = 11;

// Runs once per drawing step, after the pixels are stored. Each run adds the window overhead, so
// one large fill is charged far less than the same area drawn pixel by pixel.
void pixelsDrawn(int32_t count) {
    zepa::markDirty();
    zepa::chargeDisplayBus(kAddressWindowBytes, static_cast<uint32_t>(count));
}

// The value wraps to 16 bits before its sign is dropped: 40000 becomes -25536 and yields 25536.
int16_t abs16(int32_t value) { return static_cast<int16_t>(std::abs(static_cast<int16_t>(value))); }

}  // namespace

// A speed of zero or less is passed on as clock 0. The panel is attached with the current width
// and height, so a rotation set earlier takes effect here; drawing does nothing until begun_ is
// set.
bool Arduino_GFX::begin(int32_t speed) {
    zepa::setDisplayBusClock(speed > 0 ? static_cast<uint32_t>(speed) : 0);
    zepa::attachPanel(name_, width_, height_);
    begun_ = true;
    return true;
}

// Only the low two bits count, so 5 acts as 1. The size is derived from the native one each time,
// so repeated calls do not build on each other.
void Arduino_GFX::setRotation(uint8_t rotation) {
    rotation_ = rotation & 3;
    const bool swapped = rotation_ & 1;
    width_ = swapped ? nativeHeight_ : nativeWidth_;
    height_ = swapped ? nativeWidth_ : nativeHeight_;
    if (begun_) zepa::attachPanel(name_, width_, height_);
}

void Arduino_GFX::fillRect(int16_t x, int16_t y, int16_t w, int16_t h, uint16_t colour) {
    fillArea(x, y, w, h, colour);
}

// Takes 32-bit values so that callers can pass sums such as centre plus radius without wrapping.
// The whole area is charged as one drawing step.
void Arduino_GFX::fillArea(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t colour) {
    if (w == 0 || h == 0 || !begun_) return;
    const Clipped area = clipToPanel(x, y, w, h, width_, height_);
    if (area.empty()) return;
    for (int32_t row = area.rows.first; row <= area.rows.last; ++row) {
        std::fill_n(area.rowStart(row), area.count(), colour);
    }
    pixelsDrawn(area.area());
}

void Arduino_GFX::fillScreen(uint16_t colour) { fillRect(0, 0, width_, height_, colour); }

void Arduino_GFX::drawFastHLine(int16_t x, int16_t y, int16_t w, uint16_t colour) { fillRect(x, y, w, 1, colour); }

void Arduino_GFX::drawVerticalSpan(int32_t x, int32_t y, int32_t h, uint16_t colour) { fillArea(x, y, 1, h, colour); }

// Four separate fills, with the corners stored twice: an unclipped 10 by 5 outline reports 10 + 10
// + 5 + 5 = 30 pixels.
void Arduino_GFX::drawRect(int16_t x, int16_t y, int16_t w, int16_t h, uint16_t colour) {
    drawFastHLine(x, y, w, colour);
    drawFastHLine(x, static_cast<int16_t>(y + h - 1), w, colour);
    drawVerticalSpan(x, y, h, colour);
    drawVerticalSpan(static_cast<int16_t>(x + w - 1), y, h, colour);
}

// Each visible pixel is a drawing step of its own, with its own window charge; lines and circle
// outlines are built from these.
void Arduino_GFX::writePixel(int32_t x, int32_t y, uint16_t colour) {
    if (!begun_) return;
    const Clipped area = clipToPanel(x, y, 1, 1, width_, height_);
    if (area.empty()) return;
    *area.rowStart(y) = colour;
    pixelsDrawn(1);
}

void Arduino_GFX::drawLine(int16_t x0, int16_t y0, int16_t x1, int16_t y1, uint16_t colour) {
    // A steep line has its axes exchanged, so the loop steps along the longer axis and leaves no
    // gaps; the loop exchanges them back when it writes.
    const bool steep = abs16(y1 - y0) > abs16(x1 - x0);
    if (steep) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    if (x0 > x1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const int16_t dmajor = static_cast<int16_t>(x1 - x0);
    // The length wraps to 16 bits, so a line from -20000 to 20000 turns negative here and is not
    // drawn.
    if (dmajor < 0) return;
    const int16_t dminor = abs16(y1 - y0);
    const int16_t step = y0 < y1 ? 1 : -1;
    // Starting at half the length centres the steps: from (0,0) to (4,2), err starts at 2 and the
    // rows come out as 0, 0, 1, 1, 2.
    int16_t err = static_cast<int16_t>(dmajor / 2);
    int16_t minor = y0;
    // A 32-bit counter lets the loop end even when x1 is 32767.
    for (int32_t major = x0; major <= x1; ++major) {
        const auto m = static_cast<int16_t>(major);
        if (steep) {
            writePixel(minor, m, colour);
        } else {
            writePixel(m, minor, colour);
        }
        err = static_cast<int16_t>(err - dminor);
        if (err < 0) {
            minor = static_cast<int16_t>(minor + step);
            err = static_cast<int16_t>(err + dmajor);
        }
    }
}

namespace {

// The midpoint circle walk shared by the outline and the fill: calls visit(x, y)
// for every step of the first octant, x growing from 1 while x < y.
template <typename Visit>
void walkCircle(int32_t r, Visit visit) {
    // f tells whether y must drop before the next step, and is updated by additions alone. Radius
    // 3 visits (1,3) and (2,2). The last visit can pass the diagonal: radius 1 visits (1,0).
    int32_t f = 1 - r;
    int32_t ddx = 1;
    int32_t ddy = -2 * r;
    int32_t x = 0;
    int32_t y = r;
    while (x < y) {
        if (f >= 0) {
            --y;
            ddy += 2;
            f += ddy;
        }
        ++x;
        ddx += 2;
        f += ddx;
        visit(x, y);
    }
}

int32_t at(int32_t origin, int32_t offset) { return origin + offset; }

}  // namespace

// The walk starts at x = 1, so the four points on the axes are written first. Each visit is then
// mirrored into all eight octants.
void Arduino_GFX::drawCircle(int16_t x0, int16_t y0, int16_t r, uint16_t colour) {
    writePixel(x0, at(y0, r), colour);
    writePixel(x0, at(y0, -r), colour);
    writePixel(at(x0, r), y0, colour);
    writePixel(at(x0, -r), y0, colour);
    walkCircle(r, [&](int32_t x, int32_t y) {
        writePixel(at(x0, x), at(y0, y), colour);
        writePixel(at(x0, -x), at(y0, y), colour);
        writePixel(at(x0, x), at(y0, -y), colour);
        writePixel(at(x0, -x), at(y0, -y), colour);
        writePixel(at(x0, y), at(y0, x), colour);
        writePixel(at(x0, -y), at(y0, x), colour);
        writePixel(at(x0, y), at(y0, -x), colour);
        writePixel(at(x0, -y), at(y0, -x), colour);
    });
}

// Fills the columns beside the centre, never the centre column itself. Bit 1 of corners selects
// the right side and bit 2 the left; delta lengthens every column downwards, as a rounded
// rectangle needs.
void Arduino_GFX::fillCircleHelper(int16_t x0, int16_t y0, int16_t r, uint8_t corners, int16_t delta,
                                   uint16_t colour) {
    if (r <= 0) return;
    const int32_t stretch = delta + 1;
    const bool right = corners & 1;
    const bool left = corners & 2;
    auto spans = [&](int32_t column, int32_t top, int32_t half) {
        const int32_t length = 2 * half + stretch;
        if (right) drawVerticalSpan(at(x0, column), at(y0, -top), length, colour);
        if (left) drawVerticalSpan(at(x0, -column), at(y0, -top), length, colour);
    };
    int32_t px = 0;
    int32_t py = r;
    walkCircle(r, [&](int32_t x, int32_t y) {
        // Skips a visit past the diagonal, whose column the branch below draws.
        if (x < y + 1) spans(x, y, y);
        // Column py is drawn only once y leaves it, using the previous x as its tallest half, so
        // it is not drawn again at each step. For radius 3 with delta 0, columns 1, 2 and 3 get
        // lengths 7, 5 and 3.
        if (y != py) {
            spans(py, px, px);
            py = y;
        }
        px = x;
    });
}

void Arduino_GFX::fillCircle(int16_t x0, int16_t y0, int16_t r, uint16_t colour) {
    // Supplies the centre column that the helper leaves out.
    drawVerticalSpan(x0, at(y0, -r), 2 * r + 1, colour);
    fillCircleHelper(x0, y0, r, 3, 0, colour);
}

// Rows are copied whole: the clipped part of each row in one go, one dirty mark.
void Arduino_GFX::draw16bitRGBBitmap(int16_t x, int16_t y, const uint16_t* bitmap, int16_t w, int16_t h) {
    // Negative sizes are refused here, since a picture has no pixels before its start.
    if (h <= 0 || w <= 0 || !bitmap || !begun_) return;
    const Clipped area = clipToPanel(x, y, w, h, width_, height_);
    if (area.empty()) return;
    for (int32_t row = area.rows.first; row <= area.rows.last; ++row) {
        // Skips the source pixels that were clipped off above and to the left: with x -5, y -2 and
        // w 20, row 0 starts at 2 * 20 + 5 = 45.
        const size_t offset = static_cast<size_t>(row - y) * static_cast<size_t>(w) + (area.columns.first - x);
        std::copy_n(bitmap + offset, area.count(), area.rowStart(row));
    }
    pixelsDrawn(area.area());
}
