// Environment for runs that start SDL's video subsystem.
#pragma once
#include <cstdlib>
#include <string>

namespace zt {

// In the sanitizer build LeakSanitizer cannot follow the GL driver's threads
// and the libraries that SDL loads and unloads again while it looks for a video
// driver; it would end such a run with a failure of its own. This keeps the
// sanitizer's other checks and turns leak checking off for that one program;
// headless runs keep it.
inline std::string asanOptionsForVideo() {
    const char* inherited = std::getenv("ASAN_OPTIONS");
    return std::string("ASAN_OPTIONS=") + (inherited ? inherited : "") + ":detect_leaks=0";
}

}  // namespace zt
