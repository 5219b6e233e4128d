// The touch controller reads the simulated finger after one service pass and
// reports it in raw controller units, kept within 0..4095.
#include <algorithm>

#include "Arduino.h"
#include "XPT2046_Touchscreen.h"
#include "zepa.h"

namespace {

constexpr int32_t kRawMax = 4095;
constexpr int16_t kPressure = 2000;
constexpr unsigned long kSampleLifetimeMs = 3;

// Without a raw range, pixel 0 reads 0 and the last pixel 4095, linearly in
// between. With one, the reading is taken at the pixel's centre on a range
// that spans the whole panel, so that a sketch mapping the same range back
// onto the panel's size lands on the pixel that was touched.
int16_t toRaw(int16_t pixel, int16_t size, bool given, int16_t first, int16_t last) {
    if (size < 2) return given ? first : 0;
    const int32_t raw = given ? first + (2 * static_cast<int32_t>(pixel) + 1) * (last - first) / (2 * size)
                              : static_cast<int32_t>(pixel) * kRawMax / (size - 1);
    return static_cast<int16_t>(std::clamp<int32_t>(raw, 0, kRawMax));
}

}  // namespace

bool XPT2046_Touchscreen::begin(SPIClass& wspi) {
    spi_ = &wspi;
    wake_ = true;
    return true;
}

void XPT2046_Touchscreen::update() {
    zepa::service();
    const zepa::PointerState finger = zepa::pointer();
    if (finger.down) wake_ = true;  // the IRQ line falls while the panel is pressed
    if (!wake_) return;
    if (!finger.down) {
        reading_.z = 0;
        if (tirqPin_ != kNoIrqPin) wake_ = false;
        return;
    }
    const zepa::TouchRange range = zepa::touchRange();
    reading_ = {toRaw(finger.x, zepa::panelWidth(), range.given, range.xFirst, range.xLast),
                toRaw(finger.y, zepa::panelHeight(), range.given, range.yFirst, range.yLast), kPressure};
    sampledAt_ = millis();
    sampled_ = true;
}

bool XPT2046_Touchscreen::touched() {
    update();
    return reading_.z > 0;
}

TS_Point XPT2046_Touchscreen::getPoint() {
    update();
    return reading_;
}

void XPT2046_Touchscreen::readData(uint16_t* x, uint16_t* y, uint8_t* z) {
    update();
    if (x) *x = static_cast<uint16_t>(reading_.x);
    if (y) *y = static_cast<uint16_t>(reading_.y);
    if (z) *z = static_cast<uint8_t>(reading_.z);
}

bool XPT2046_Touchscreen::tirqTouched() {
    if (tirqPin_ == kNoIrqPin) return true;
    zepa::service();
    if (zepa::pointer().down) wake_ = true;
    return wake_;
}

bool XPT2046_Touchscreen::bufferEmpty() { return sampled_ && millis() - sampledAt_ < kSampleLifetimeMs; }

namespace tresk {

int16_t touchToPixel(int16_t raw, int16_t size) {
    const int32_t v = static_cast<int32_t>(raw) * size / (kRawMax + 1);
    if (v <= 0) return 0;
    if (v >= size) return static_cast<int16_t>(size - 1);
    return static_cast<int16_t>(v);
}

}  // namespace tresk
