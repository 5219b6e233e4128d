// The panel framebuffer, its attachment to the window, and presentation.
#include <string>

#include "zepa_state.h"
#include "zepa_window.h"

namespace zepa {
namespace {

using namespace detail;

constexpr uint64_t kPresentIntervalMs = 16;

void resizeFramebuffer(int16_t w, int16_t h) {
    if (w == width && h == height) return;
    width = w;
    height = h;
    pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
}

std::string windowTitle() {
    const std::string board = "ZEPA " + std::to_string(width) + "x" + std::to_string(height) + " " + driver;
    return sketchName ? std::string(sketchName) + " - " + board : board;
}

// Creates the window on the first attach; adapts it on later ones. Returns
// false when the window system failed and the runtime has gone headless.
bool prepareWindow() {
    if (window::exists()) {
        window::resize(width, height, options.scale);
        return true;
    }
    if (!window::open(windowTitle().c_str(), width, height, options.scale)) {
        options.headless = true;
        return false;
    }
    return true;
}

void announceWindow() {
    if (!hooks.windowCreated || windowAnnounced) return;
    windowAnnounced = true;
    hooks.windowCreated();
}

}  // namespace

void attachPanel(const char* name, int16_t w, int16_t h) {
    if (w < 0 || h < 0) return;  // no panel has a negative size; keep the current one
    driver = name ? name : "panel";
    resizeFramebuffer(w, h);
    dirty = true;
    if (options.headless || !prepareWindow()) return;
    window::preparePanel(width, height);
    announceWindow();
    window::createTexture(width, height);
}

void setSketchName(const char* name) { sketchName = name; }

uint16_t* framebuffer() { return pixels.empty() ? nullptr : pixels.data(); }
int16_t panelWidth() { return width; }
int16_t panelHeight() { return height; }
void markDirty() { dirty = true; }

namespace detail {

void presentIfDue(uint64_t now) {
    if (!dirty || now - lastPresentMs < kPresentIntervalMs) return;
    if (window::exists()) window::present(pictureAsSeen(), width);
    dirty = false;
    lastPresentMs = now;
}

}  // namespace detail
}  // namespace zepa
