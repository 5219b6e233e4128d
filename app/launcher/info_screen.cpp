/*
 * Lays out information screens with the display's own text cursor: drawHeader sets it to the top
 * of the body, and printLine continues from the row where the last call left it, so the header
 * must come first.
 */
#include "info_screen.h"

#include "screen_style.h"
#include "tresk_board.h"

namespace launcher {

namespace {

constexpr int16_t kBarHeight = 22;
constexpr int16_t kLeftMargin = 6;
constexpr int16_t kTitleTop = 4;
constexpr int16_t kBodyTop = 32;
constexpr int16_t kLineSpacing = 4;  // added to the 8 px text row

}  // namespace

void drawHeader(const char* title, uint16_t barColour) {
    tresk::display.fillRect(0, 0, tresk::display.width(), kBarHeight, barColour);
    tresk::display.setTextSize(2);
    tresk::display.setTextColor(kWhite);
    tresk::display.setCursor(kLeftMargin, kTitleTop);
    tresk::display.print(title);
    // printLine sets no text size and relies on this one.
    tresk::display.setTextSize(1);
    tresk::display.setCursor(0, kBodyTop);
}

void printLine(const char* text, uint16_t colour) {
    tresk::display.setTextColor(colour);
    tresk::display.setCursor(kLeftMargin, tresk::display.getCursorY());
    tresk::display.print(text);
    tresk::display.print("\n");
    // The newline has already moved down one 8 px row; the extra 4 px make the 12 px step.
    tresk::display.setCursor(kLeftMargin, tresk::display.getCursorY() + kLineSpacing);
}

}  // namespace launcher
