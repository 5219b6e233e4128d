// Touch through the display: the same controller and simulated finger as the
// touch controller class, read on the display's bus.
#include <algorithm>
#include <cstdlib>

#include "TFT_eSPI.h"
#include "XPT2046_Touchscreen.h"
#include "zepa.h"

namespace {

constexpr uint16_t kCalibrationThreshold = 600;
constexpr uint32_t kPollMs = 10;
constexpr uint8_t kSwapAxes = 1;
constexpr uint8_t kInvertX = 2;
constexpr uint8_t kInvertY = 4;

XPT2046_Touchscreen& controller() {
    static XPT2046_Touchscreen chip(TOUCH_CS);
    return chip;
}

constexpr int32_t kRawMax = 4095;

// The pixel whose reading is raw: the inverse of the controller's reading on
// one axis, whose edges read first and last when a range is given, 0 and
// 4095 at the first and last pixel otherwise.
int32_t pixelOfRaw(int32_t raw, int32_t size, bool given, int32_t first, int32_t last) {
    if (!given) return size < 2 ? 0 : static_cast<int32_t>((int64_t{raw} * (size - 1) + kRawMax - 1) / kRawMax);
    int64_t offset = raw - first;
    int64_t span = last - first;
    if (span < 0) {
        offset = -offset;
        span = -span;
    }
    if (span == 0 || offset < 0) return 0;
    return static_cast<int32_t>(offset * size / span);
}

struct RawPoint {
    int32_t x, y;
};

}  // namespace

uint8_t TFT_eSPI::getTouchRaw(uint16_t* x, uint16_t* y) {
    const TS_Point p = controller().getPoint();
    if (x) *x = static_cast<uint16_t>(p.x);
    if (y) *y = static_cast<uint16_t>(p.y);
    return true;
}

uint16_t TFT_eSPI::getTouchRawZ() { return static_cast<uint16_t>(std::max<int16_t>(controller().getPoint().z, 0)); }

void TFT_eSPI::convertRawXY(uint16_t* x, uint16_t* y) {
    if (!x || !y) return;
    int32_t px = 0;
    int32_t py = 0;
    if (!_touchCalibrated) {
        const zepa::TouchRange range = zepa::touchRange();
        px = pixelOfRaw(*x, _width, range.given, range.xFirst, range.xLast);
        py = pixelOfRaw(*y, _height, range.given, range.yFirst, range.yLast);
    } else {
        const uint16_t* cal = _touchCalibration;
        const bool swap = cal[4] & kSwapAxes;
        const int32_t alongX = swap ? *y : *x;
        const int32_t alongY = swap ? *x : *y;
        px = cal[1] ? (alongX - cal[0]) * _width / cal[1] : 0;
        py = cal[3] ? (alongY - cal[2]) * _height / cal[3] : 0;
        if (cal[4] & kInvertX) px = _width - px;
        if (cal[4] & kInvertY) py = _height - py;
    }
    *x = static_cast<uint16_t>(std::clamp<int32_t>(px, -1, UINT16_MAX));
    *y = static_cast<uint16_t>(std::clamp<int32_t>(py, -1, UINT16_MAX));
}

uint8_t TFT_eSPI::getTouch(uint16_t* x, uint16_t* y, uint16_t threshold) {
    const TS_Point p = controller().getPoint();
    if (p.z <= static_cast<int32_t>(threshold)) return false;
    uint16_t px = static_cast<uint16_t>(p.x);
    uint16_t py = static_cast<uint16_t>(p.y);
    convertRawXY(&px, &py);
    if (px >= _width || py >= _height) return false;
    if (x) *x = px;
    if (y) *y = py;
    return true;
}

void TFT_eSPI::setTouch(uint16_t* data) {
    if (!data) return;
    std::copy_n(data, 5, _touchCalibration);
    _touchCalibrated = true;
}

// Four corners in turn (top left, bottom left, top right, bottom right): an
// arrow points at the corner, a touch there is read, the finger must lift.
void TFT_eSPI::calibrateTouch(uint16_t* parameters, uint32_t color_fg, uint32_t color_bg, uint8_t size) {
    const int32_t corners[4][2] = {{0, 0}, {0, _height - 1}, {_width - 1, 0}, {_width - 1, _height - 1}};
    RawPoint raw[4];
    for (int k = 0; k < 4; ++k) {
        const int32_t cx = corners[k][0];
        const int32_t cy = corners[k][1];
        const int32_t dx = cx == 0 ? 1 : -1;
        const int32_t dy = cy == 0 ? 1 : -1;
        fillRect(cx, cy, dx * (size + 1), dy * (size + 1), color_bg);
        drawFastHLine(cx, cy, dx * size, color_fg);
        drawFastVLine(cx, cy, dy * size, color_fg);
        drawLine(cx, cy, cx + dx * size, cy + dy * size, color_fg);
        while (getTouchRawZ() <= kCalibrationThreshold) delay(kPollMs);
        const TS_Point p = controller().getPoint();
        raw[k] = {p.x, p.y};
        while (getTouchRawZ() > kCalibrationThreshold) delay(kPollMs);
        fillRect(cx, cy, dx * (size + 1), dy * (size + 1), color_bg);
    }
    const bool swap = std::abs(raw[2].x - raw[0].x) < std::abs(raw[2].y - raw[0].y);
    auto alongX = [swap](RawPoint p) { return swap ? p.y : p.x; };
    auto alongY = [swap](RawPoint p) { return swap ? p.x : p.y; };
    const int32_t left = (alongX(raw[0]) + alongX(raw[1])) / 2;
    const int32_t right = (alongX(raw[2]) + alongX(raw[3])) / 2;
    const int32_t top = (alongY(raw[0]) + alongY(raw[2])) / 2;
    const int32_t bottom = (alongY(raw[1]) + alongY(raw[3])) / 2;
    // Spans stretched by size / (size - 1), so that the far edge's reading lands on the last pixel.
    auto span = [](int32_t a, int32_t b, int32_t size) {
        return static_cast<uint16_t>(size > 1 ? std::abs(b - a) * size / (size - 1) : std::abs(b - a));
    };
    uint16_t cal[5] = {static_cast<uint16_t>(std::min(left, right)), span(left, right, _width),
                       static_cast<uint16_t>(std::min(top, bottom)), span(top, bottom, _height),
                       static_cast<uint16_t>((swap ? kSwapAxes : 0) | (left > right ? kInvertX : 0) |
                                             (top > bottom ? kInvertY : 0))};
    setTouch(cal);
    if (parameters) std::copy_n(cal, 5, parameters);
}
