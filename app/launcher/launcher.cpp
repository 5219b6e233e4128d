#include "launcher.h"

#include <cstdio>
#include <cstring>

#include "board_config.h"
#include "board_switch.h"
#include "opened_files.h"
#include "screen_style.h"
#include "tresk_board.h"
#include "zepa.h"

namespace launcher {

namespace {

enum class Screen { Menu = 0, Running = 1, Info = 2 };

Screen screen = Screen::Menu;
const Demo* running = nullptr;
bool wasTouching = false;
unsigned long cornerHeldSince = 0;  // millis() when the current corner hold began; 0: none

constexpr uint16_t kSubtitleGrey = 0x2104;
constexpr uint16_t kTileBody = 0x10A2;

constexpr const char* kMenuSubtitle = "virtual tresk display";
constexpr const char* kSwitchSubtitle = "other TRESK board";
constexpr int16_t kWidePanel = 400;  // panels at least this wide get larger text
constexpr int16_t kTitleTop = 6;
constexpr int16_t kSubtitleAboveTiles = 14;
constexpr int16_t kFooterAboveBottom = 12;
constexpr int16_t kGapAboveTiles = 4;  // black rows between the gradient and the first tiles
constexpr int16_t kBelowTiles = 42;  // margins between and under the tile rows, and the footer
constexpr int16_t kMargin = 8;
constexpr int16_t kAccentBarWidth = 4;
constexpr int16_t kTileTextInset = 10;
constexpr int16_t kCharWidth = 6;  // one character cell at text size 1
constexpr int kTileCount = kDemoCount + 1;
constexpr int kSwitchTile = kDemoCount;

constexpr int kKeyMenu = 'm';
constexpr int kKeyBackspace = 8;
constexpr int kKeySwitch = 'b';
constexpr int kKeyFirstDemo = '1';

constexpr int16_t kCornerSize = 30;
constexpr unsigned long kCornerHoldMs = 1200;
constexpr uint32_t kIdleDelayMs = 10;

struct Touch {
    bool down = false;
    int16_t x = 0;
    int16_t y = 0;
};

int16_t panelWidth() { return tresk::display.width(); }
int16_t panelHeight() { return tresk::display.height(); }

// Header gradient row i: red (240 - i) >> 3, green (90 - i) >> 1, blue 1.
uint16_t gradientColour(int i) {
    return static_cast<uint16_t>(((0xF000 - 256 * i) & 0xF800) + ((0x05A0 - 16 * i) & 0x07E0) + 1);
}

void printCentred(const char* text, int16_t y, uint8_t size, uint16_t colour) {
    const int16_t textWidth = static_cast<int16_t>(kCharWidth * size * std::strlen(text));
    tresk::display.setTextSize(size);
    tresk::display.setTextColor(colour);
    tresk::display.setCursor((panelWidth() - textWidth) / 2, y);
    tresk::display.print(text);
}

// The tiles start a fifth of the panel down, just below the header gradient.
int16_t tilesTop() { return panelHeight() / 5; }

// Two columns and three rows of tiles.
Rect menuTile(int k) {
    const int16_t tileWidth = (panelWidth() - 3 * kMargin) / 2;
    const int16_t tileHeight = (panelHeight() - tilesTop() - kBelowTiles) / 3;
    const int16_t x = k % 2 == 0 ? kMargin : tileWidth + 2 * kMargin;
    const int16_t y = tilesTop() + (k / 2) * (tileHeight + kMargin);
    return Rect{x, y, tileWidth, tileHeight};
}

int tileAt(int16_t x, int16_t y) {
    for (int k = 0; k < kTileCount; ++k) {
        const Rect tile = menuTile(k);
        if (x >= tile.x && x < tile.x + tile.w && y >= tile.y && y < tile.y + tile.h) {
            return k;
        }
    }
    return -1;
}

void drawHeaderGradient() {
    const int rows = tilesTop() - kGapAboveTiles;
    for (int i = 0; i < rows; ++i) {
        tresk::display.drawFastHLine(0, static_cast<int16_t>(i), panelWidth(), gradientColour(i));
    }
}

void drawSwitchTile() {
    char title[32];
    std::snprintf(title, sizeof title, "Switch to %s", kOtherBoardLabel);
    drawTile(menuTile(kSwitchTile), title, kSwitchSubtitle, kOrange);
}

void drawFooter() {
    char footer[96];
    std::snprintf(footer, sizeof footer, "%s - M or hold top-right: menu", kBoardLabel);
    printCentred(footer, panelHeight() - kFooterAboveBottom, 1, kMidGrey);
}

// Contact on two reads in a row counts as a touch, as on the real controller.
Touch readTouch() {
    Touch touch;
    touch.down = tresk::touch.touched() && tresk::touch.touched();
    if (touch.down) {
        const TouchPoint point = tresk::touch.getPoint();
        touch.x = tresk::touchToPixel(point.x, panelWidth());
        touch.y = tresk::touchToPixel(point.y, panelHeight());
    }
    return touch;
}

void waitForRelease() {
    while (tresk::touch.touched()) {
        delay(kIdleDelayMs);
    }
}

// Handles one queued key; true when it ends the pass.
bool handleKey() {
    const int key = zepa::takeKey();
    if (key == kKeyMenu || key == kKeyBackspace) {
        drawMenu();
        return true;
    }
    if (screen != Screen::Menu) {
        return false;
    }
    if (key == kKeySwitch) {
        switchBoard("");
        return false;
    }
    if (key >= kKeyFirstDemo && key < kKeyFirstDemo + kDemoCount) {
        startDemo(kDemos[key - kKeyFirstDemo]);
        return true;
    }
    return false;
}

bool inTopRightCorner(const Touch& touch) {
    return touch.down && touch.x >= panelWidth() - kCornerSize && touch.y <= kCornerSize;
}

// A finger held in the top-right corner for long enough leaves the demo; the hold restarts
// whenever the finger is lifted or leaves the corner.
void runDemoPass(const Touch& touch) {
    if (!inTopRightCorner(touch)) {
        cornerHeldSince = 0;
    } else {
        if (cornerHeldSince == 0) {
            cornerHeldSince = millis();
        }
        if (millis() - cornerHeldSince > kCornerHoldMs) {
            waitForRelease();
            drawMenu();
            return;
        }
    }
    running->loop();
}

// Menu and information screens act on a tap, the moment the finger comes down.
void handleScreenTouch(const Touch& touch) {
    const bool tap = touch.down && !wasTouching;
    wasTouching = touch.down;
    if (screen == Screen::Info) {
        if (tap) {
            drawMenu();
        }
        delay(kIdleDelayMs);
        return;
    }
    const int tile = tap ? tileAt(touch.x, touch.y) : -1;
    if (tile < 0) {
        delay(kIdleDelayMs);
        return;
    }
    waitForRelease();
    wasTouching = false;
    if (tile == kSwitchTile) {
        switchBoard("");
    } else {
        startDemo(kDemos[tile]);
    }
}

}  // namespace

void drawMenu() {
    screen = Screen::Menu;
    running = nullptr;
    tresk::display.fillScreen(kBlack);
    drawHeaderGradient();
    printCentred("ZEPA", kTitleTop, panelWidth() < kWidePanel ? 3 : 4, kBlack);
    printCentred(kMenuSubtitle, tilesTop() - kSubtitleAboveTiles, 1, kSubtitleGrey);
    for (int k = 0; k < kDemoCount; ++k) {
        drawTile(menuTile(k), kDemos[k].title, kDemos[k].subtitle, kDemos[k].accent);
    }
    drawSwitchTile();
    drawFooter();
}

void drawTile(const Rect& rect, const char* title, const char* subtitle, uint16_t accent) {
    tresk::display.fillRect(rect.x, rect.y, rect.w, rect.h, kTileBody);
    tresk::display.drawRect(rect.x, rect.y, rect.w, rect.h, accent);
    tresk::display.fillRect(rect.x, rect.y, kAccentBarWidth, rect.h, accent);
    const uint8_t titleSize = panelWidth() < kWidePanel ? 1 : 2;
    tresk::display.setTextSize(titleSize);
    tresk::display.setTextColor(kWhite);
    tresk::display.setCursor(rect.x + kTileTextInset, rect.y + rect.h / 2 - 8 * titleSize);
    if (title) {
        tresk::display.print(title);
    }
    tresk::display.setTextSize(1);
    tresk::display.setTextColor(kLightGrey);
    tresk::display.setCursor(rect.x + kTileTextInset, rect.y + rect.h / 2 + 4);
    if (subtitle) {
        tresk::display.print(subtitle);
    }
}

void startDemo(const Demo& demo) {
    Serial.printf("ZEPA: starting %s\n", demo.id);
    screen = Screen::Running;
    running = &demo;
    tresk::display.fillScreen(kBlack);
    tresk::display.setTextWrap(true);
    demo.setup();
}

void enterInfoScreen() {
    screen = Screen::Info;
    running = nullptr;
    tresk::display.fillScreen(kBlack);
}

}  // namespace launcher

void setup() {
    tresk::beginBoard();
    Serial.printf("ZEPA launcher (%s)\n", launcher::kBoardLabel);
    launcher::drawMenu();
}

// One pass: opened files, one key, then the running demo or the menu's touch handling.
void loop() {
    launcher::handleOpenedFiles();
    if (launcher::handleKey()) {
        return;
    }
    const launcher::Touch touch = launcher::readTouch();
    if (launcher::screen == launcher::Screen::Running) {
        launcher::runDemoPass(touch);
    } else {
        launcher::handleScreenTouch(touch);
    }
}
