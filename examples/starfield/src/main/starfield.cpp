// Starfield: 220 stars in perspective flying toward the viewer. Holding a finger
// on the panel ramps up to warp speed, where stars leave streaks, and steers the
// vanishing point to the point opposite the finger.
#include "starfield.h"

#include <algorithm>

#include "tresk_board.h"

namespace {

struct Star {
    int32_t x;
    int32_t y;
    int32_t z;
    int16_t screenX;  // -1 while the star is not on the panel
    int16_t screenY;
    int16_t trailX;
    int16_t trailY;
    uint8_t size;
    bool trail;
};

constexpr int kStarCount = 220;
constexpr unsigned long kSeed = 1977;
constexpr int32_t kCruiseSpeed = 6;
constexpr int32_t kWarpSpeed = 28;
constexpr int32_t kWarpThreshold = 13;
constexpr long kSpreadX = 4000;  // placement range in units of kPositionScale
constexpr long kSpreadY = 3000;
constexpr int32_t kPositionScale = 64;
constexpr long kMaxStartDepth = 1024;  // setup depths are 1 .. kMaxStartDepth - 1
constexpr int32_t kRespawnDepth = 1024;
constexpr int32_t kNearDepth = 256;    // nearer stars are drawn as 2 x 2 squares
constexpr int16_t kFirstStarRow = 12;  // rows above belong to the label
constexpr int16_t kFocusEasing = 8;    // the vanishing point covers 1/8 of the way per frame
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kLabelColour = 0x07FF;
constexpr int16_t kLabelWidth = 120;
constexpr int16_t kLabelHeight = 10;
constexpr uint32_t kFrameDelayMs = 16;

// The speed survives a restart of the demo: restarted in warp, it starts in warp.
int32_t speed = kCruiseSpeed;
Star stars[kStarCount];
int16_t focusX;
int16_t focusY;

bool isWarp(int32_t s) { return s >= kWarpThreshold; }

void drawLabel() {
    tresk::display.fillRect(0, 0, kLabelWidth, kLabelHeight, kBlack);
    tresk::display.setCursor(2, 2);
    tresk::display.setTextSize(1);
    tresk::display.setTextColor(kLabelColour);
    tresk::display.print(isWarp(speed) ? "WARP" : "CRUISE");
}

// Two random calls, x first.
void place(Star& star) {
    star.x = static_cast<int32_t>(random(-kSpreadX, kSpreadX)) * kPositionScale;
    star.y = static_cast<int32_t>(random(-kSpreadY, kSpreadY)) * kPositionScale;
}

void forgetImage(Star& star) {
    star.screenX = -1;
    star.screenY = -1;
    star.size = 0;
    star.trail = false;
}

void respawn(Star& star) {
    place(star);
    star.z = kRespawnDepth;
    forgetImage(star);
}

void erase(const Star& star) {
    if (star.screenX < 0) {
        return;
    }
    if (star.trail) {
        tresk::display.drawLine(star.trailX, star.trailY, star.screenX, star.screenY, kBlack);
    }
    tresk::display.fillRect(star.screenX, star.screenY, star.size, star.size, kBlack);
}

// Offset from the vanishing point, in the board's 16-bit screen arithmetic.
int16_t project(int32_t position, int32_t depth, int16_t focus) {
    return static_cast<int16_t>(static_cast<int16_t>(position / depth) + focus);
}

void advance(Star& star) {
    erase(star);
    star.z -= speed;
    if (star.z <= 1) {
        respawn(star);
        return;
    }
    const int16_t sx = project(star.x, star.z, focusX);
    if (sx < 0) {
        respawn(star);
        return;
    }
    const int16_t sy = project(star.y, star.z, focusY);
    if (sy < kFirstStarRow || sx >= tresk::display.width() || sy >= tresk::display.height()) {
        respawn(star);
        return;
    }
    star.size = star.z < kNearDepth ? 2 : 1;
    const uint16_t colour = starfield::starColour(star.z);
    star.trail = isWarp(speed) && star.screenX >= 0;
    if (star.trail) {
        star.trailX = star.screenX;
        star.trailY = star.screenY;
        tresk::display.drawLine(star.screenX, star.screenY, sx, sy, colour);
    }
    tresk::display.fillRect(sx, sy, star.size, star.size, colour);
    star.screenX = sx;
    star.screenY = sy;
}

int32_t stepToward(int32_t value, int32_t target) {
    return value + (value < target) - (value > target);
}

int16_t easeToward(int16_t value, int16_t target) {
    return static_cast<int16_t>(value + (target - value) / kFocusEasing);
}

}  // namespace

namespace starfield {

uint16_t starColour(int32_t z) {
    const int64_t k = std::clamp<int64_t>((int64_t{z} * kStarCount) >> 10, 0, 255);
    const uint32_t b = 255 - static_cast<uint32_t>(k);
    const uint32_t blue = std::min<uint32_t>(b + 40, 255);
    return static_cast<uint16_t>(((b & 0xF8) << 8) | ((b & 0xFC) << 3) | (blue >> 3));
}

}  // namespace starfield

void demo_starfield_setup() {
    tresk::beginBoard();
    Serial.println("ZEPA starfield: hold to warp and steer");
    randomSeed(kSeed);
    for (Star& star : stars) {
        place(star);
        star.z = static_cast<int32_t>(random(1, kMaxStartDepth));
        forgetImage(star);
    }
    focusX = tresk::display.width() / 2;
    focusY = tresk::display.height() / 2;
    drawLabel();
}

void demo_starfield_loop() {
    const int16_t w = tresk::display.width();
    const int16_t h = tresk::display.height();
    int16_t targetX = w / 2;
    int16_t targetY = h / 2;
    int32_t targetSpeed = kCruiseSpeed;
    int16_t tx = 0;
    int16_t ty = 0;
    if (tresk::readTouch(tx, ty)) {
        targetX = w - tx;
        targetY = h - ty;
        targetSpeed = kWarpSpeed;
    }
    const bool wasWarp = isWarp(speed);
    speed = stepToward(speed, targetSpeed);
    if (wasWarp != isWarp(speed)) {
        drawLabel();
    }
    focusX = easeToward(focusX, targetX);
    focusY = easeToward(focusY, targetY);
    for (Star& star : stars) {
        advance(star);
    }
    delay(kFrameDelayMs);
}
