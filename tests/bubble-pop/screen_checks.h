// What the bubble-pop panel must show: the board's geometry, the colours, and
// checks of bubbles, rays, the score bar and the GAME OVER box against the panel.
#pragma once
#include <cstdint>
#include <functional>

#include "expected_game.h"

class Arduino_GFX;

namespace bubble_test {

constexpr uint16_t kBackground = 0x0008;
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kSeparator = 0x2104;
constexpr uint16_t kMissedGrey = 0x7BEF;
constexpr uint16_t kWarningRed = 0xF800;
constexpr uint16_t kGameOverYellow = 0xFFE0;
constexpr int16_t kBarRows = 14;

// What differs between the two boards.
struct BoardGeometry {
    int16_t width;
    int16_t height;
    int16_t missedColumn;  // where "MISSED n" starts
    Point box;             // top-left corner of the 200 x 70 GAME OVER box
    Point title;           // where "GAME OVER" starts
    Point scoreLine;       // where "score n - tap to play" starts
};

// The board this test program is built for.
extern const BoardGeometry kBoard;

// The n-th of the eight ray directions (45 degrees apart) at a distance from the centre, rounded
// as the board does it: the angle computed in double and rounded to float, the rest in float,
// truncated toward zero.
Point rayPoint(int n, float distance, Point centre);

// True when another bubble's disc (at its last or its new place) or a burst's rays may have
// painted the pixel during the frame of the tick, so that it tells nothing about the bubble.
bool touchedByOthers(const ExpectedGame& game, size_t index, uint32_t tick, Point pixel);

// Field pixels (row 15 and below) that are not background although no bubble and no burst can
// have drawn them by the end of the frame of the tick.
int strayPixels(const ExpectedGame& game, uint32_t tick);

// Checks the bubble's two rings (radius r and r - 1) on its four axes, the background just
// inside and outside them, the width of its white highlight and its empty centre, wherever
// nothing else can have drawn. Returns the number of pixels checked: kBubblePixelsChecked when
// the whole bubble is on the field and nothing else is near it.
constexpr int kBubblePixelsChecked = 22;
int expectBubbleDrawn(const ExpectedGame& game, size_t index, uint32_t tick);

// The number of pixels of the rectangle that differ from what draw paints over it. The panel is
// left as it was.
int differencesFromDrawing(int16_t x, int16_t y, int16_t w, int16_t h, const std::function<void(Arduino_GFX&)>& draw);

// Differences between the score bar and one that shows this score and miss count, with the
// miss count in the given colour.
int scoreBarDifferences(uint32_t score, unsigned escaped, uint16_t missedColour);

// Differences between the panel and the GAME OVER box for this score.
int gameOverBoxDifferences(uint32_t score);

// True when, in the frame of the tick, no bubble that stays on the panel and no burst can have
// drawn into the score bar: a score bar redrawn in that frame still shows exactly its text.
bool scoreBarUntouched(const ExpectedGame& game, uint32_t tick);

}  // namespace bubble_test
