// Arduino_GFX as a panel: attaching to the runtime, rotation, the surface it
// draws into, and the panel state that the window shows.
#include <algorithm>

#include "Arduino_GFX.h"
#include "zepa.h"

namespace {
constexpr uint16_t kBlankTn = 0xFFFF;   // a normally-white panel shows white with its output off
constexpr uint16_t kBlankIps = 0x0000;  // an IPS panel shows black
// Every drawing call sends the panel an address window (column and row commands
// with four data bytes each, then the memory-write command) and its pixels.
constexpr uint32_t kAddressWindowBytes = 11;
}  // namespace

bool Arduino_GFX::begin(int32_t speed) {
    zepa::setDisplayBusClock(speed > 0 ? static_cast<uint32_t>(speed) : 0);
    zepa::attachPanel(name_, width_, height_);
    zepa::setPanelInverted(false);
    zepa::setPanelBlank(false, ips_ ? kBlankIps : kBlankTn);
    begun_ = true;
    return true;
}

void Arduino_GFX::flush(bool) {}

void Arduino_GFX::setRotation(uint8_t rotation) {
    rotation_ = rotation & 3;
    const bool swapped = rotation_ & 1;
    width_ = swapped ? nativeHeight_ : nativeWidth_;
    height_ = swapped ? nativeWidth_ : nativeHeight_;
    sizeChanged();
}

void Arduino_GFX::sizeChanged() {
    if (begun_) zepa::attachPanel(name_, width_, height_);
}

// The part of the framebuffer that both this object and the runtime's panel cover,
// so that no call can reach outside the framebuffer.
drawcore::Surface Arduino_GFX::surface() {
    if (!begun_) return {};
    drawcore::Surface s;
    s.pixels = zepa::framebuffer();
    s.stride = zepa::panelWidth();
    s.width = std::min<int32_t>(width_, zepa::panelWidth());
    s.height = std::min<int32_t>(height_, zepa::panelHeight());
    return s;
}

void Arduino_GFX::pixelsWritten(uint64_t count) {
    zepa::markDirty();
    zepa::chargeDisplayBus(kAddressWindowBytes, static_cast<uint32_t>(count));
}

void Arduino_GFX::invertDisplay(bool inverted) {
    if (begun_) zepa::setPanelInverted(inverted);
}

void Arduino_GFX::displayOn() {
    if (begun_) zepa::setPanelBlank(false, ips_ ? kBlankIps : kBlankTn);
}

void Arduino_GFX::displayOff() {
    if (begun_) zepa::setPanelBlank(true, ips_ ? kBlankIps : kBlankTn);
}
