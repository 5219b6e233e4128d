// The demos that the launcher offers, in menu order (keys 1 to 5).
#pragma once
#include <cstdint>

namespace launcher {

struct Demo {
    const char* id;        // printed when it starts; matched by a script's "# demo:" line
    const char* title;     // first line of its tile
    const char* subtitle;  // second line of its tile
    uint16_t accent;       // tile border and accent bar, RGB565
    void (*setup)();
    void (*loop)();
};

constexpr int kDemoCount = 5;
extern const Demo kDemos[kDemoCount];

// The row whose id is exactly id, or null.
const Demo* findDemo(const char* id);

}  // namespace launcher
