// The panels: beginning the bus, and streaming pixels into an address window.
#include <algorithm>

#include "Arduino_TFT.h"
#include "draw_surface.h"

// The memory offsets only place the picture within the controller's memory;
// the framebuffer is the visible picture itself.
Arduino_TFT::Arduino_TFT(Arduino_DataBus* bus, int8_t rst, uint8_t r, bool ips, int16_t w, int16_t h, uint8_t,
                         uint8_t, uint8_t, uint8_t, const char* name)
    : Arduino_GFX(w, h, name), bus_(bus), rst_(rst) {
    ips_ = ips;
    setRotation(r);
}

bool Arduino_TFT::begin(int32_t speed) {
    const bool skipBus = speed == GFX_SKIP_DATABUS_BEGIN || speed == GFX_SKIP_OUTPUT_BEGIN;
    if (bus_ && !skipBus) bus_->begin(speed);
    return Arduino_GFX::begin(speed);
}

void Arduino_TFT::setAddrWindow(int16_t x, int16_t y, uint16_t w, uint16_t h) {
    windowX_ = x;
    windowY_ = y;
    windowW_ = w;
    windowH_ = h;
    windowNext_ = 0;
}

template <typename Source>
void Arduino_TFT::stream(uint32_t count, Source colourOf) {
    const uint64_t area = uint64_t{windowW_} * windowH_;
    if (area == 0 || count == 0) return;
    paint([&](drawcore::Surface& s) {
        for (uint32_t k = 0; k < count; ++k) {
            const uint64_t position = (windowNext_ + k) % area;
            drawcore::setPixel(s, windowX_ + static_cast<int64_t>(position % windowW_),
                               windowY_ + static_cast<int64_t>(position / windowW_), colourOf(k));
        }
    });
    windowNext_ = (windowNext_ + count) % area;
}

// A colour repeated more often than the window holds only fills it once more.
void Arduino_TFT::writeRepeat(uint16_t colour, uint32_t len) {
    const uint64_t area = uint64_t{windowW_} * windowH_;
    const uint32_t visible = area > 0 && len > area ? static_cast<uint32_t>(area) : len;
    stream(visible, [colour](uint32_t) { return colour; });
    if (area > 0) windowNext_ = (windowNext_ + (len - visible)) % area;
}

void Arduino_TFT::writePixels(const uint16_t* data, uint32_t len) {
    if (!data) return;
    stream(len, [data](uint32_t k) { return data[k]; });
}
