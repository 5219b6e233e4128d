// The launcher sketch: the demo menu, its screens and the running demo. setup() and loop()
// (declared in zepa.h) are defined by this unit.
#pragma once
#include <cstdint>

#include "demo_table.h"

namespace launcher {

// A tile rectangle in panel pixels.
struct Rect {
    int16_t x;
    int16_t y;
    int16_t w;
    int16_t h;
};

// Draws the menu and makes it the current screen.
void drawMenu();
// One menu tile; title and subtitle may be null.
void drawTile(const Rect& rect, const char* title, const char* subtitle, uint16_t accent);
// Starts demo on a cleared panel; its loop runs from the next pass of loop().
void startDemo(const Demo& demo);
// Makes an information screen current (no demo runs) and clears the panel for it.
void enterInfoScreen();

}  // namespace launcher
