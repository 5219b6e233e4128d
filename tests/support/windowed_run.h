// Run options for built programs that open a window (or try to) on an X display.
// Every windowed test starts its programs through this one rule.
#pragma once
#include <cstdlib>
#include <string>

#include "process.h"

namespace zt {

// options with the program's window on display. In the sanitizer build
// LeakSanitizer cannot follow the GL driver's threads and the libraries that SDL
// loads and unloads again while it looks for a video driver: which ones a machine
// loads depends on its GL driver, and their allocations show up as frames of an
// unloaded module that no suppression can match. Leak checking is therefore off for
// windowed programs (the sanitizer's other checks stay); headless runs keep it.
inline RunOptions windowedRunOptions(const std::string& display, RunOptions options = {}) {
    const char* inherited = std::getenv("ASAN_OPTIONS");
    options.env.push_back("DISPLAY=" + display);
    options.env.push_back(std::string("ASAN_OPTIONS=") + (inherited ? inherited : "") + ":detect_leaks=0");
    options.unsetEnv.insert(options.unsetEnv.end(), {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "ZEPA_HEADLESS"});
    return options;
}

}  // namespace zt
