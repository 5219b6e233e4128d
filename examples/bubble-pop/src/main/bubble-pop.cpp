// Bubble pop: bubbles of random size and colour rise from below the panel,
// wobbling sideways. A tap pops every bubble near it, scores 30 - radius points
// and throws a burst of rays; a bubble that reaches the score bar escapes, and
// the tenth escape ends the game until the next tap.
#include "bubble-pop.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "tresk_board.h"

namespace {

struct Bubble {
    bool active;
    int32_t x;  // centre column in 1/16 pixel, before the wobble
    int32_t y;  // centre row in 1/16 pixel
    int16_t radius;
    int16_t rise;  // 1/16 pixel per frame
    int16_t phase;
    uint16_t colour;
    int16_t drawnX;  // where the bubble is on the panel now
    int16_t drawnY;
};

struct Burst {
    int16_t x;
    int16_t y;
    int16_t age;  // frames since the pop; -1 while the slot is free
    uint16_t colour;
};

constexpr uint16_t kColours[] = {0xF81F, 0x07FF, 0xFFE0, 0x07E0, 0xFD20};
constexpr int kBubbleSlots = 10;
constexpr int kBurstSlots = 6;

constexpr unsigned long kSeed = 2026;
constexpr int32_t kSubpixels = 16;
constexpr uint32_t kSpawnEvery = 25;
constexpr long kMinRadius = 10;
constexpr long kMaxRadius = 21;
constexpr int16_t kSpawnMargin = 4;  // least gap between a new bubble and the panel's sides
constexpr int16_t kPopReach = 4;     // how far outside its ring a tap still pops a bubble
constexpr long kMinRise = 10;
constexpr long kMaxRise = 21;
constexpr long kMaxPhase = 99;
constexpr uint32_t kPointsPerRiseStep = 5;  // every 5 points scored add 1/16 pixel per frame
constexpr uint32_t kMaxRiseBonus = 30;
constexpr uint32_t kPopValue = 30;  // a pop scores this minus the radius
constexpr uint8_t kMaxEscapes = 10;
constexpr uint8_t kWarnEscapes = 7;

constexpr float kWobbleRate = 0.08f;
constexpr float kWobbleWidth = 3.0f;

constexpr int kRays = 8;
constexpr double kPi = 3.14159265358979323846;
constexpr int16_t kRayStep = 3;
constexpr int16_t kLastBrightAge = 5;
constexpr int16_t kBurstLife = 7;

constexpr int16_t kBarHeight = 14;  // rows 0 .. 13; row 14 is the separator
constexpr int16_t kSeparatorRow = kBarHeight;
constexpr int16_t kEscapeRow = kBarHeight - 1;
constexpr int16_t kHudTextRow = 3;
constexpr int16_t kScoreColumn = 4;
constexpr int16_t kMissedFromRight = 72;

constexpr int16_t kBoxWidth = 200;
constexpr int16_t kBoxHeight = 70;
constexpr int16_t kBoxTitleX = 46;
constexpr int16_t kBoxTitleY = 12;
constexpr int16_t kBoxScoreX = 40;
constexpr int16_t kBoxScoreY = 38;

constexpr uint16_t kBackground = 0x0008;
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kSeparatorColour = 0x2104;
constexpr uint16_t kMissedColour = 0x7BEF;
constexpr uint16_t kWarnColour = 0xF800;
constexpr uint16_t kGameOverColour = 0xFFE0;

constexpr uint32_t kFrameDelayMs = 16;

Bubble bubbles[kBubbleSlots];
Burst bursts[kBurstSlots];
uint32_t score = 0;
uint8_t escaped = 0;
bool gameOver = false;
// Both survive a restart from the launcher: spawn times and wobble phases move on.
uint32_t ticks = 0;
bool wasTouching = false;

void drawHud() {
    Arduino_GFX& display = tresk::display;
    display.fillRect(0, 0, display.width(), kBarHeight, kBlack);
    display.setTextSize(1);
    display.setTextColor(kWhite);
    display.setCursor(kScoreColumn, kHudTextRow);
    display.printf("SCORE %lu", static_cast<unsigned long>(score));
    display.setCursor(static_cast<int16_t>(display.width() - kMissedFromRight), kHudTextRow);
    display.setTextColor(escaped >= kWarnEscapes ? kWarnColour : kMissedColour);
    display.printf("MISSED %u", static_cast<unsigned>(escaped));
}

void newGame() {
    tresk::display.fillScreen(kBackground);
    score = 0;
    escaped = 0;
    gameOver = false;
    for (Bubble& bubble : bubbles) {
        bubble.active = false;
    }
    for (Burst& burst : bursts) {
        burst.age = -1;
    }
    drawHud();
}

// Five random calls, in this order: radius, column, speed, phase, colour.
void spawn(Bubble& bubble) {
    const int16_t w = tresk::display.width();
    const int16_t h = tresk::display.height();
    bubble.active = true;
    bubble.radius = static_cast<int16_t>(random(kMinRadius, kMaxRadius + 1));
    bubble.x = static_cast<int32_t>(random(bubble.radius + kSpawnMargin, w - bubble.radius - kSpawnMargin)) * kSubpixels;
    bubble.y = (h + bubble.radius) * kSubpixels;
    const uint32_t bonus = std::min(score / kPointsPerRiseStep, kMaxRiseBonus);
    bubble.rise = static_cast<int16_t>(random(kMinRise, kMaxRise + 1) + static_cast<long>(bonus));
    bubble.phase = static_cast<int16_t>(random(0, kMaxPhase + 1));
    bubble.colour = kColours[random(0, static_cast<long>(std::size(kColours)))];
    bubble.drawnX = static_cast<int16_t>(bubble.x / kSubpixels);
    bubble.drawnY = static_cast<int16_t>(bubble.y / kSubpixels);
}

void spawnIntoFirstFreeSlot() {
    Bubble* slot = std::find_if(std::begin(bubbles), std::end(bubbles), [](const Bubble& b) { return !b.active; });
    if (slot != std::end(bubbles)) {
        spawn(*slot);
    }
}

void eraseBubble(const Bubble& bubble) {
    tresk::display.fillCircle(bubble.drawnX, bubble.drawnY, static_cast<int16_t>(bubble.radius + 1), kBackground);
}

bool isHit(const Bubble& bubble, int16_t tx, int16_t ty) {
    const int32_t dx = tx - bubble.drawnX;
    const int32_t dy = ty - bubble.drawnY;
    const int32_t reach = bubble.radius + kPopReach;
    return dx * dx + dy * dy <= reach * reach;
}

void startBurst(const Bubble& bubble) {
    Burst* slot = std::find_if(std::begin(bursts), std::end(bursts), [](const Burst& b) { return b.age < 0; });
    if (slot != std::end(bursts)) {
        *slot = Burst{bubble.drawnX, bubble.drawnY, 0, bubble.colour};
    }
}

void pop(Bubble& bubble) {
    eraseBubble(bubble);
    bubble.active = false;
    startBurst(bubble);
    score += kPopValue - static_cast<uint32_t>(bubble.radius);
    drawHud();
}

void showGameOver() {
    Arduino_GFX& display = tresk::display;
    gameOver = true;
    const int16_t bx = static_cast<int16_t>((display.width() - kBoxWidth) / 2);
    const int16_t by = static_cast<int16_t>((display.height() - kBoxHeight) / 2);
    display.fillRect(bx, by, kBoxWidth, kBoxHeight, kBlack);
    display.drawRect(bx, by, kBoxWidth, kBoxHeight, kGameOverColour);
    display.setTextSize(2);
    display.setTextColor(kGameOverColour);
    display.setCursor(static_cast<int16_t>(bx + kBoxTitleX), static_cast<int16_t>(by + kBoxTitleY));
    display.print("GAME OVER");
    display.setTextSize(1);
    display.setTextColor(kWhite);
    display.setCursor(static_cast<int16_t>(bx + kBoxScoreX), static_cast<int16_t>(by + kBoxScoreY));
    display.printf("score %lu - tap to play", static_cast<unsigned long>(score));
    Serial.printf("bubble-pop: game over, score %lu\n", static_cast<unsigned long>(score));
}

// The sideways wobble of up to 3 pixels, in single precision as on the board.
int16_t wobbledColumn(const Bubble& bubble) {
    const float f = static_cast<float>(ticks + static_cast<uint32_t>(bubble.phase));
    const float g = static_cast<float>(bubble.x / kSubpixels);
    return static_cast<int16_t>(sinf(f * kWobbleRate) * kWobbleWidth + g);
}

void drawBubble(Bubble& bubble, int16_t sx, int16_t sy) {
    Arduino_GFX& display = tresk::display;
    if (bubble.drawnX != sx || bubble.drawnY != sy) {
        eraseBubble(bubble);
    }
    const int16_t r = bubble.radius;
    display.drawCircle(sx, sy, r, bubble.colour);
    display.drawCircle(sx, sy, static_cast<int16_t>(r - 1), bubble.colour);
    display.fillCircle(static_cast<int16_t>(sx - r / 3), static_cast<int16_t>(sy - r / 3),
                       std::max<int16_t>(static_cast<int16_t>(r / 5), 1), kWhite);
    bubble.drawnX = sx;
    bubble.drawnY = sy;
}

// Moves the bubble up and draws it; true when it escaped instead.
bool moveUp(Bubble& bubble) {
    bubble.y -= bubble.rise;
    const int16_t sy = static_cast<int16_t>(bubble.y / kSubpixels);
    if (bubble.radius + sy <= kEscapeRow) {
        eraseBubble(bubble);
        bubble.active = false;
        ++escaped;
        drawHud();
        return true;
    }
    drawBubble(bubble, wobbledColumn(bubble), sy);
    return false;
}

// Pops, moves and draws every bubble in slot order; false when the game ended on the way.
bool updateBubbles(bool tap, int16_t tx, int16_t ty) {
    for (Bubble& bubble : bubbles) {
        if (!bubble.active) {
            continue;
        }
        if (tap && isHit(bubble, tx, ty)) {
            pop(bubble);
        } else if (moveUp(bubble) && escaped >= kMaxEscapes) {
            showGameOver();
            return false;
        }
    }
    return true;
}

struct RayDirection {
    float cosine;
    float sine;
};

// The n-th of eight directions 45 degrees apart; the angle is rounded to a float first.
RayDirection rayDirection(int n) {
    const float theta = static_cast<float>(n * kPi * 0.25);
    return {cosf(theta), sinf(theta)};
}

int16_t alongRay(float direction, float distance, int16_t origin) {
    return static_cast<int16_t>(direction * distance + static_cast<float>(origin));
}

// One frame's piece of every ray: from 3 * age to 3 * age + 3 pixels out.
void drawRaySegments(const Burst& burst, int16_t age, uint16_t colour) {
    const float inner = static_cast<float>(kRayStep * age);
    const float outer = inner + kRayStep;
    for (int n = 0; n < kRays; ++n) {
        const RayDirection d = rayDirection(n);
        tresk::display.drawLine(alongRay(d.cosine, inner, burst.x), alongRay(d.sine, inner, burst.y),
                                alongRay(d.cosine, outer, burst.x), alongRay(d.sine, outer, burst.y), colour);
    }
}

// The rays are erased piece by piece, exactly as they were drawn. One straight line from
// the centre out to 21 pixels would miss pixels of the diagonal rays, whose piece ends are
// truncated unevenly, and leave a trail of dots on the field after every pop.
void eraseRays(const Burst& burst) {
    for (int16_t age = 0; age <= kLastBrightAge; ++age) {
        drawRaySegments(burst, age, kBackground);
    }
}

void advanceBurst(Burst& burst) {
    drawRaySegments(burst, burst.age, burst.age <= kLastBrightAge ? burst.colour : kBackground);
    ++burst.age;
    if (burst.age >= kBurstLife) {
        eraseRays(burst);
        burst.age = -1;
    }
}

}  // namespace

void demo_bubble_pop_setup() {
    tresk::beginBoard();
    Serial.println("ZEPA bubble-pop: tap the bubbles");
    randomSeed(kSeed);
    newGame();
}

void demo_bubble_pop_loop() {
    int16_t tx = 0;
    int16_t ty = 0;
    const bool touching = tresk::readTouch(tx, ty);
    const bool tap = touching && !wasTouching;
    wasTouching = touching;

    if (gameOver) {
        if (tap) {
            newGame();
        }
        delay(kFrameDelayMs);
        return;
    }

    ++ticks;
    if (ticks % kSpawnEvery == 0) {
        spawnIntoFirstFreeSlot();
    }
    if (!updateBubbles(tap, tx, ty)) {
        return;
    }
    for (Burst& burst : bursts) {
        if (burst.age >= 0) {
            advanceBurst(burst);
        }
    }
    tresk::display.drawFastHLine(0, kSeparatorRow, tresk::display.width(), kSeparatorColour);
    delay(kFrameDelayMs);
}
