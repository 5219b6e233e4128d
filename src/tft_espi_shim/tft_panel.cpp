// The display as a panel: attaching to the runtime, rotation, the surface it
// draws into, and the one place where bus traffic is reported.
#include <algorithm>

#include "TFT_eSPI.h"
#include "zepa.h"

TFT_eSPI::TFT_eSPI(int16_t w, int16_t h, const TFT_eSPI_Panel& panel)
    : _init_width(w), _init_height(h), _width(w), _height(h), _panel(panel) {}

void TFT_eSPI::init(uint8_t) {
    _begun = true;
    zepa::setPanelInverted(false);
    zepa::setPanelBlank(false, TFT_WHITE);
    setRotation(rotation);
    if (_panel.backlightPin >= 0) {
        pinMode(_panel.backlightPin, OUTPUT);
        digitalWrite(_panel.backlightPin, _panel.backlightOn);
    }
}

void TFT_eSPI::setRotation(uint8_t r) {
    rotation = r % 8;
    const bool landscape = rotation & 1;
    _width = landscape ? _init_height : _init_width;
    _height = landscape ? _init_width : _init_height;
    _winX = _winY = _winW = _winH = 0;
    _winNext = 0;
    if (_begun) {
        zepa::attachPanel(_panel.driver, landscape ? _panel.height : _panel.width,
                          landscape ? _panel.width : _panel.height);
    }
}

// The part of the framebuffer that both this object and the runtime's panel cover.
drawcore::Surface TFT_eSPI::surface() {
    if (!_begun) return {};
    drawcore::Surface s;
    s.pixels = zepa::framebuffer();
    s.stride = zepa::panelWidth();
    s.width = std::min<int32_t>(_width, zepa::panelWidth());
    s.height = std::min<int32_t>(_height, zepa::panelHeight());
    return s;
}

void TFT_eSPI::busWritten(uint32_t commandBytes, uint64_t pixels) {
    zepa::markDirty();
    zepa::chargeDisplayBus(commandBytes, static_cast<uint32_t>(pixels));
}

void TFT_eSPI::invertDisplay(bool i) {
    if (_begun) zepa::setPanelInverted(i);
}

void TFT_eSPI::writecommand(uint8_t) { busWritten(1, 0); }

void TFT_eSPI::writedata(uint8_t) { busWritten(1, 0); }
