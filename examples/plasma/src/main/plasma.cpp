// Plasma: every frame recomputes each pixel from four waves read out of a sine table (one
// along x, one along y, rings around the ripple centre, one along the diagonal), maps their
// sum through a cyclic palette and writes the panel row by row. Integer arithmetic only per
// pixel; floating point is used once per setup, to build the tables.
#include "plasma.h"

#include <cmath>
#include <cstdlib>

#include "tresk_board.h"

namespace plasma {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kSineAmplitude = 127.0;
constexpr float kChannelAmplitude = 127.0f;
constexpr float kChannelMidpoint = 128.0f;
constexpr float kGreenShift = 2.1f;
constexpr float kBlueShift = 4.2f;

constexpr uint32_t kRootCap = 255;
constexpr uint32_t kRootCapSquare = kRootCap * kRootCap;
// Highest power of four that the square root of any uncapped d2 (< 65025) needs.
constexpr uint32_t kFirstRootBit = 16384;

// Table steps of the four waves and of the palette cycling, per pixel and per frame.
constexpr int kColumnWaveStep = 2;  // along x
constexpr int kRowWaveStep = 3;     // along y
constexpr int kRingStep = 4;        // per unit of distance from the centre
constexpr int kRingDrift = 2;       // rings move outward as the phase grows
constexpr int kPaletteMiddle = 128;
constexpr uint32_t kPhaseStep = 3;  // per frame

double angleOf(int index) { return index * kTwoPi / kTableSize; }

// One colour channel, in single precision throughout (float sine, multiply and add), as on
// the board: the float nearest pi has a slightly negative sine, so palette[128] has red 0x78.
uint8_t channel(float angle) {
    return static_cast<uint8_t>(std::sin(angle) * kChannelAmplitude + kChannelMidpoint);
}

uint16_t rgb565(uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<uint16_t>(((red & 0xF8) << 8) | ((green & 0xFC) << 3) | (blue >> 3));
}

uint8_t tableIndex(int value) { return static_cast<uint8_t>(value); }

int cappedDistance(int from, int to) {
    const int distance = std::abs(to - from);
    return distance < static_cast<int>(kRootCap) ? distance : static_cast<int>(kRootCap);
}

// The capped root of j² + k² for every pair of row and column distances (each capped at 255,
// which already caps the root), worked out once: a frame then needs no square roots at all.
struct RootTable {
    uint8_t root[kRootCap + 1][kRootCap + 1];
};

const RootTable& rootTable() {
    static const RootTable table = [] {
        RootTable t{};
        for (uint32_t j = 0; j <= kRootCap; ++j) {
            for (uint32_t k = 0; k <= kRootCap; ++k) {
                t.root[j][k] = cappedRoot(j * j + k * k);
            }
        }
        return t;
    }();
    return table;
}

}  // namespace

void buildTables(Tables& tables) {
    for (int i = 0; i < kTableSize; ++i) {
        const double angle = angleOf(i);
        tables.sine[i] = static_cast<int8_t>(std::sin(angle) * kSineAmplitude);
        const float angleF = static_cast<float>(angle);
        tables.palette[i] =
            rgb565(channel(angleF), channel(angleF + kGreenShift), channel(angleF + kBlueShift));
    }
}

// Bit-by-bit square root: one result bit per step, from the highest one down.
uint8_t cappedRoot(uint32_t d2) {
    if (d2 >= kRootCapSquare) {
        return kRootCap;
    }
    uint32_t remainder = d2;
    uint32_t root = 0;
    for (uint32_t bit = kFirstRootBit; bit != 0; bit >>= 2) {
        if (remainder >= root + bit) {
            remainder -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
    }
    return static_cast<uint8_t>(root);
}

uint8_t phaseOf(uint32_t frames) { return static_cast<uint8_t>(kPhaseStep * frames); }

void FrameRenderer::beginFrame(uint8_t t, int16_t centreX, int16_t centreY, int16_t width) {
    t_ = t;
    centreY_ = centreY;
    width_ = width < 0 ? 0 : (width > kMaxWidth ? kMaxWidth : width);
    for (int sum = -kWaveSumOffset; sum <= kWaveSumOffset; ++sum) {
        shade_[sum + kWaveSumOffset] = tables_.palette[tableIndex(sum / 4 + kPaletteMiddle + t)];
    }
    for (int d = 0; d <= kMaxDistance; ++d) {
        ring_[d] = tables_.sine[tableIndex(kRingStep * d - kRingDrift * t)];
    }
    for (int i = 0; i < kTableSize + kMaxWidth; ++i) {
        sineRun_[i] = tables_.sine[i % kTableSize];
    }
    for (int x = 0; x < width_; ++x) {
        columnWave_[x] = tables_.sine[tableIndex(kColumnWaveStep * x + t)];
        columnDistance_[x] = static_cast<uint8_t>(cappedDistance(centreX, x));
    }
}

void FrameRenderer::renderRow(int16_t y, uint16_t* line) const {
    const uint8_t* rootsAlongRow = rootTable().root[cappedDistance(centreY_, y)];
    const int8_t* diagonal = sineRun_ + tableIndex(y + t_ / 2);
    // The row wave is the same for the whole row: it moves the start of the shade table.
    const uint16_t* shade =
        shade_ + kWaveSumOffset + tables_.sine[tableIndex(kRowWaveStep * y - t_)];
    const int width = width_;
    for (int x = 0; x < width; ++x) {
        const int ring = ring_[rootsAlongRow[columnDistance_[x]]];
        line[x] = shade[columnWave_[x] + ring + diagonal[x]];
    }
}

}  // namespace plasma

namespace {

constexpr unsigned long kReportIntervalMs = 2000;

plasma::Tables tables;  // rebuilt by every setup
plasma::FrameRenderer renderer(tables);
uint16_t line[plasma::kMaxWidth];  // the panel row being drawn
int16_t centreX = 0;               // ripple centre, recentred by every setup
int16_t centreY = 0;
uint32_t frames = 0;           // over all runs of the demo; never reset
unsigned long lastReport = 0;  // millis() of the last frame-count report

// The centre follows the finger and stays where the last touch put it.
void followTouch() {
    int16_t x = 0;
    int16_t y = 0;
    if (tresk::readTouch(x, y)) {
        centreX = x;
        centreY = y;
    }
}

void drawFrame() {
    renderer.beginFrame(plasma::phaseOf(frames), centreX, centreY, tresk::display.width());
    const int16_t height = tresk::display.height();
    for (int16_t y = 0; y < height; ++y) {
        renderer.renderRow(y, line);
        tresk::display.draw16bitRGBBitmap(0, y, line, renderer.width(), 1);
    }
}

void reportFrames() {
    if (millis() - lastReport < kReportIntervalMs) {
        return;
    }
    Serial.printf("plasma: %lu frames\n", static_cast<unsigned long>(frames));
    lastReport = millis();
}

}  // namespace

void demo_plasma_setup() {
    tresk::beginBoard();
    Serial.println("ZEPA plasma: touch to move the ripple");
    plasma::buildTables(tables);
    centreX = tresk::display.width() / 2;
    centreY = tresk::display.height() / 2;
}

void demo_plasma_loop() {
    followTouch();
    drawFrame();
    ++frames;
    reportFrames();
    delay(1);
}
