/*
 * Shows the panel in an SDL window and turns SDL's events into the program's own. A successful
 * open leaves a window and a renderer but no texture; preparePanel sets the coordinate system and
 * createTexture supplies the surface that present fills. Changing the size drops the texture, so
 * createTexture has to run again before anything more is shown. The handles are shared by all
 * these functions, and a null window is how the rest of the program learns that it runs without
 * one.
 */
#include "zepa_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace zepa::window {
namespace {

// X11 and the usual renderers refuse windows larger than this on a side; a
// larger --scale is lowered so that width x scale never overflows or wraps.
constexpr int kMaxWindowSide = 16384;
constexpr int kMainDisplay = 0;

SDL_Window* sdlWindow = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
bool scaleLowered = false;  // the user has been told once

// Without a reachable display SDL falls back to its offscreen driver, whose
// windows nobody sees. Unless that driver was asked for, there is no display.
bool reachedADisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // A set SDL_VIDEODRIVER counts as having asked for the driver, so offscreen is then accepted.
    if (!driver || std::strcmp(driver, "offscreen") != 0 || SDL_getenv("SDL_VIDEODRIVER")) return true;
    // Undoes the SDL_InitSubSystem call made by open, which then prints the error text set here.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetError("no display could be reached");
    return false;
}

// The texture goes before its renderer, because destroying a renderer also frees its textures and
// would leave the handle dangling. Clearing the handles makes a second call harmless and lets
// exists report false.
void destroyAll() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (sdlWindow) SDL_DestroyWindow(sdlWindow);
    texture = nullptr;
    renderer = nullptr;
    sdlWindow = nullptr;
}

// The largest scale, at most scale, at which the window fits the display's usable area;
// the first time it is lower than asked for, says so.
int scaleForDisplay(int width, int height, int scale) {
    int fitted = windowScale(width, height, scale);
    SDL_Rect usable;
    // The size tests guard the divisions below. If SDL cannot tell the usable area, the limit from
    // windowScale stands alone.
    if (width > 0 && height > 0 && SDL_GetDisplayUsableBounds(kMainDisplay, &usable) == 0) {
        // A 320 x 240 panel in a usable area of 1920 x 1040 allows 6 across and 4 down, so a
        // requested 6 becomes 4. The scale stays at 1 even when the panel is larger than the area.
        fitted = std::min(fitted, std::max(1, std::min(usable.w / width, usable.h / height)));
    }
    if (fitted < scale && !scaleLowered) {
        scaleLowered = true;
        std::fprintf(stderr, "zepa: scale %d does not fit the screen; using scale %d\n", scale, fitted);
    }
    return fitted;
}

}  // namespace

int windowScale(int width, int height, int scale) {
    // The 1 keeps the division below from dividing by zero when the panel has no size.
    const int longest = std::max({width, height, 1});
    // With a longest side of 320 the limit is 51, so 60 becomes 51 and 0 becomes 1. The upper
    // bound must not fall below 1, since std::clamp is undefined when its bounds are reversed.
    return std::clamp(scale, 1, std::max(1, kMaxWindowSide / longest));
}

bool open(const char* title, int width, int height, int scale) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !reachedADisplay()) {
        std::fprintf(stderr, "zepa: SDL video init failed (%s); continuing headless\n", SDL_GetError());
        return false;
    }
    // "0" selects nearest-pixel scaling, which keeps enlarged pixels sharp. SDL applies the hint
    // when a texture is created, so it must be set before createTexture.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    const int fitted = scaleForDisplay(width, height, scale);
    sdlWindow = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * fitted,
                                 height * fitted, SDL_WINDOW_ALLOW_HIGHDPI);
    if (sdlWindow) {
        renderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_PRESENTVSYNC);
        // Falls back to a renderer without vsync when none can be had with it.
        if (!renderer) renderer = SDL_CreateRenderer(sdlWindow, -1, 0);
    }
    if (!sdlWindow || !renderer) {
        std::fprintf(stderr, "zepa: could not open a window (%s); continuing headless\n", SDL_GetError());
        // A window without a renderer must not survive, or exists would report a usable window.
        // The message is printed first, while SDL's error still names the cause.
        destroyAll();
        return false;
    }
    return true;
}

bool exists() { return sdlWindow != nullptr; }

// Needs an open window. The texture's dimensions are fixed at creation, so it is discarded here,
// and present does nothing until a new one exists.
void resize(int width, int height, int scale) {
    const int fitted = scaleForDisplay(width, height, scale);
    SDL_SetWindowSize(sdlWindow, width * fitted, height * fitted);
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
}

// The renderer now scales panel coordinates to the window, and SDL converts mouse positions back
// the same way: at scale 2, a click at (100, 60) in the window arrives in poll as (50, 30).
void preparePanel(int width, int height) { SDL_RenderSetLogicalSize(renderer, width, height); }

// Overwrites the handle without freeing it, so an earlier texture must already have been released,
// as resize does.
void createTexture(int width, int height) {
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, width, height);
}

void present(const uint16_t* pixels, int width) {
    if (!renderer || !texture) return;
    // The pitch is in bytes, two for each RGB565 pixel. The width must be the texture's own, and
    // pixels must hold all of its rows.
    SDL_UpdateTexture(texture, nullptr, pixels, width * 2);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

void destroy() {
    destroyAll();
    SDL_Quit();
}

// Skips events of no interest instead of returning for them, so false means that the queue is
// empty and a caller can loop until then.
bool poll(Event& event) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Starts afresh for each SDL event, so that no field is left over from the one before.
        event = Event{};
        switch (e.type) {
            case SDL_QUIT:
                event.kind = Event::Kind::Quit;
                return true;
            case SDL_WINDOWEVENT:
                // This break leaves only the switch; the loop goes on to the next event.
                if (e.window.event != SDL_WINDOWEVENT_EXPOSED) break;
                event.kind = Event::Kind::Exposed;
                return true;
            // SDL also sends this event for auto-repeat, so a held key is reported again and
            // again.
            case SDL_KEYDOWN:
                event.kind = Event::Kind::Key;
                event.key = e.key.keysym.sym;
                event.command = (e.key.keysym.mod & KMOD_GUI) != 0;
                return true;
            case SDL_MOUSEMOTION:
                event.kind = Event::Kind::Motion;
                event.x = e.motion.x;
                event.y = e.motion.y;
                return true;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                event.kind = e.type == SDL_MOUSEBUTTONDOWN ? Event::Kind::ButtonDown : Event::Kind::ButtonUp;
                event.button = e.button.button;
                event.x = e.button.x;
                event.y = e.button.y;
                return true;
            case SDL_DROPFILE:
                if (!e.drop.file) break;
                event.kind = Event::Kind::Drop;
                event.path = e.drop.file;
                // SDL passes ownership of the path to the receiver, which must free it once it has
                // been taken over.
                SDL_free(e.drop.file);
                return true;
            default:
                break;
        }
    }
    return false;
}

}  // namespace zepa::window
