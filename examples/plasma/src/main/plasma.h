// Demo sketch "plasma": one setup call when started, then one loop call per launcher pass.
// Each loop draws one frame of a colour plasma whose ring ripple is centred on the last touch.
#pragma once
#include <cstdint>

void demo_plasma_setup();
void demo_plasma_loop();

// The frame computation, usable without a panel (the sketch's state stays inside the sketch).
namespace plasma {

constexpr int kTableSize = 256;
// One panel row is built at a time; 480 is the widest panel of the boards.
constexpr int16_t kMaxWidth = 480;

// The two tables that every setup builds, always to the same values.
struct Tables {
    int8_t sine[kTableSize];       // one period, amplitude 127, truncated toward zero
    uint16_t palette[kTableSize];  // cyclic RGB565 colour table
};
void buildTables(Tables& tables);

// The largest d with d * d <= d2, or 255 when d2 >= 65025.
uint8_t cappedRoot(uint32_t d2);

// The 8-bit animation phase of the frame drawn after `frames` earlier frames.
uint8_t phaseOf(uint32_t frames);

// Computes frames row by row. Everything that does not change along a row or down a column
// is worked out once per frame, and the square roots once for all frames, so that a pixel
// costs a few table reads.
class FrameRenderer {
public:
    explicit FrameRenderer(const Tables& tables) : tables_(tables) {}

    // Prepares the frame of phase t with the ripple centred on (centreX, centreY), for a panel
    // `width` pixels wide (at most kMaxWidth columns are computed; see width()).
    void beginFrame(uint8_t t, int16_t centreX, int16_t centreY, int16_t width);
    // Writes row y of the prepared frame into line[0 .. width() - 1].
    void renderRow(int16_t y, uint16_t* line) const;
    int16_t width() const { return width_; }

private:
    static constexpr int kMaxDistance = 255;
    // Sums of the four waves run from -4 * 127 to 4 * 127.
    static constexpr int kWaveSumOffset = 4 * 127;

    const Tables& tables_;
    uint8_t t_ = 0;
    int16_t centreY_ = 0;
    int16_t width_ = 0;
    uint16_t shade_[2 * kWaveSumOffset + 1] = {};  // wave sum -> pixel colour
    int8_t ring_[kMaxDistance + 1] = {};           // distance d -> ring wave
    int8_t sineRun_[kTableSize + kMaxWidth] = {};  // sine repeated, read without wrapping
    int8_t columnWave_[kMaxWidth] = {};            // x -> wave along x
    uint8_t columnDistance_[kMaxWidth] = {};       // x -> |x - centre x|, capped
};

}  // namespace plasma
