// Touch paint: strokes of small filled circles on a black canvas, with a toolbar of colour
// swatches and a CLEAR button along the top edge. Everything that depends on the panel is
// computed from the display's size, so one source serves both boards.
#include "touch-paint.h"

#include <cstdlib>

#include "tresk_board.h"

namespace {

constexpr uint16_t kPalette[] = {
    0xFFFF,  // white
    0xF800,  // red
    0xFD20,  // orange
    0xFFE0,  // yellow
    0x07E0,  // green
    0x07FF,  // cyan
    0x001F,  // blue
    0xF81F,  // magenta
};
constexpr int kSwatchCount = sizeof(kPalette) / sizeof(kPalette[0]);

constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kWhite = 0xFFFF;

// Toolbar band: rows 0 to 23, swatches from column 0, CLEAR button at the right edge.
constexpr int16_t kToolbarHeight = 24;
constexpr int16_t kSwatchWidth = 28;
constexpr int16_t kSwatchesEnd = kSwatchCount * kSwatchWidth;  // first column of the gap
constexpr int16_t kMarkInset = 2;                              // frame of the chosen swatch
constexpr int16_t kClearWidth = 52;
constexpr int16_t kClearLabelInset = 11;
constexpr int16_t kClearLabelRow = 8;
constexpr const char* kClearLabel = "CLEAR";

// Dots are centred on row 28 or below, so that a dot never reaches the toolbar.
constexpr int16_t kBrushRadius = 3;
constexpr int16_t kFirstDotRow = 28;

constexpr char kHint[] = "Draw with touch";
constexpr uint8_t kHintSize = 2;
constexpr int16_t kGlyphCellWidth = 6;  // at text size 1
constexpr int16_t kHintWidth = (sizeof(kHint) - 1) * kGlyphCellWidth * kHintSize;
constexpr uint16_t kHintColour = 0x4208;

constexpr uint32_t kLoopDelayMs = 5;

// Kept across restarts of the demo: a new run paints with the colour chosen before.
uint16_t brush = kWhite;
bool wasTouching = false;
int16_t lastX = 0;  // previous touch sample, 0 when there was none
int16_t lastY = 0;

int16_t panelWidth() { return tresk::display.width(); }
int16_t panelHeight() { return tresk::display.height(); }
int16_t clearButtonX() { return panelWidth() - kClearWidth; }

void drawToolbar() {
    Arduino_GFX& gfx = tresk::display;
    for (int i = 0; i < kSwatchCount; ++i) {
        const int16_t x = static_cast<int16_t>(kSwatchWidth * i);
        gfx.fillRect(x, 0, kSwatchWidth, kToolbarHeight, kPalette[i]);
        if (kPalette[i] == brush) {
            gfx.drawRect(x + kMarkInset, kMarkInset, kSwatchWidth - 2 * kMarkInset,
                         kToolbarHeight - 2 * kMarkInset, kBlack);
        }
    }
    gfx.fillRect(clearButtonX(), 0, kClearWidth, kToolbarHeight, kBlack);
    gfx.drawRect(clearButtonX(), 0, kClearWidth, kToolbarHeight, kWhite);
    gfx.setCursor(clearButtonX() + kClearLabelInset, kClearLabelRow);
    gfx.setTextSize(1);
    gfx.setTextColor(kWhite);
    gfx.print(kClearLabel);
}

void clearCanvas() {
    Arduino_GFX& gfx = tresk::display;
    gfx.fillScreen(kBlack);
    drawToolbar();
    gfx.setTextSize(kHintSize);
    gfx.setTextColor(kHintColour);
    gfx.setCursor((panelWidth() - kHintWidth) / 2, panelHeight() / 2);
    gfx.print(kHint);
}

// Dots from the previous sample (or, on a new press, just this one) to (x, y), at most
// 2 pixels apart, so that a fast finger still leaves a continuous band.
void paintStroke(int16_t x, int16_t y) {
    const int x0 = wasTouching ? lastX : x;
    const int y0 = wasTouching ? lastY : y;
    const int dx = x - x0;
    const int dy = y - y0;
    const int longest = std::abs(dx) > std::abs(dy) ? std::abs(dx) : std::abs(dy);
    const int steps = longest / 2 + 1;
    for (int i = 0; i <= steps; ++i) {
        const int dotY = y0 + dy * i / steps;
        if (dotY >= kFirstDotRow) {
            const int dotX = x0 + dx * i / steps;
            tresk::display.fillCircle(static_cast<int16_t>(dotX), static_cast<int16_t>(dotY),
                                      kBrushRadius, brush);
        }
    }
}

// Only a new press acts on the toolbar; sliding into or along the band does nothing.
void pressToolbar(int16_t x) {
    if (x >= clearButtonX()) {
        clearCanvas();
    } else if (x < kSwatchesEnd) {
        brush = kPalette[x / kSwatchWidth];
        drawToolbar();
    }
}

}  // namespace

void demo_touch_paint_setup() {
    tresk::beginBoard();
    Serial.println("ZEPA touch-paint: pick a colour, then draw");
    clearCanvas();
}

void demo_touch_paint_loop() {
    int16_t x = 0;
    int16_t y = 0;
    const bool touching = tresk::readTouch(x, y);
    if (touching) {
        if (y >= kToolbarHeight) {
            paintStroke(x, y);
        } else if (!wasTouching) {
            pressToolbar(x);
        }
    }
    wasTouching = touching;
    lastX = x;
    lastY = y;
    delay(kLoopDelayMs);
}
