// Layout helpers of the information screens (touch-script picker, firmware viewer):
// a coloured title bar, then body lines in text size 1, 12 px apart, from y = 32.
#pragma once
#include <cstdint>

namespace launcher {

// Title bar across the top; the body's first line follows. The caller has made the screen
// current and cleared the panel (enterInfoScreen).
void drawHeader(const char* title, uint16_t barColour);
// One body line at the left margin, then the cursor moves to the next line.
void printLine(const char* text, uint16_t colour);

}  // namespace launcher
