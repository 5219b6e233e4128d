// The touch controller reads the simulated finger after one service pass and
// reports it in raw controller units, 0 at the left/top edge, 4095 at the other.
#include <algorithm>

#include "XPT2046_Touchscreen.h"
#include "zepa.h"

namespace {

constexpr int32_t kRawMax = 4095;
constexpr int16_t kPressure = 2000;

int16_t toRaw(int16_t pixel, int16_t size) {
    if (size < 2) return 0;
    // A scripted finger may be off the panel; the controller still reads within its range.
    const int32_t raw = static_cast<int32_t>(pixel) * kRawMax / (size - 1);
    return static_cast<int16_t>(std::clamp<int32_t>(raw, 0, kRawMax));
}

}  // namespace

bool XPT2046_Touchscreen::touched() {
    zepa::service();
    return zepa::pointer().down;
}

TouchPoint XPT2046_Touchscreen::getPoint() {
    zepa::service();
    const zepa::PointerState finger = zepa::pointer();
    if (!finger.down) return {};
    return {toRaw(finger.x, zepa::panelWidth()), toRaw(finger.y, zepa::panelHeight()), kPressure};
}

namespace tresk {

int16_t touchToPixel(int16_t raw, int16_t size) {
    const int32_t v = static_cast<int32_t>(raw) * size / (kRawMax + 1);
    if (v <= 0) return 0;
    if (v >= size) return static_cast<int16_t>(size - 1);
    return static_cast<int16_t>(v);
}

}  // namespace tresk
