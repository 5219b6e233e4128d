// The plasma tables and the frame computation, without a panel.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "plasma.h"
#include "plasma_reference.h"

namespace {

// The 256 entries span one full turn with amplitude 127, cut toward zero rather than rounded:
// index 32 is 127 * sin(45°) = 89.8 and holds 89, and index 255 is -3.1 and holds -3.
TEST(PlasmaTables, SineHoldsTheKnownValues) {
    const plasma::Tables& tables = plasma_reference::tables();
    const struct {
        int index;
        int value;
    } kCases[] = {{0, 0}, {1, 3}, {32, 89}, {64, 127}, {128, 0}, {192, -127}, {255, -3}};
    for (const auto& c : kCases) {
        EXPECT_EQ(tables.sine[c.index], c.value) << "sine[" << c.index << "]";
    }
}

TEST(PlasmaTables, PaletteHoldsTheKnownValues) {
    const plasma::Tables& tables = plasma_reference::tables();
    const struct {
        int index;
        uint16_t colour;
    } kCases[] = {{0, 0x8762}, {32, 0xDD00}, {64, 0xF9E8}, {128, 0x789D}, {192, 0x0617}};
    for (const auto& c : kCases) {
        EXPECT_EQ(tables.palette[c.index], c.colour) << "palette[" << c.index << "]";
    }
}

// The loop runs past 255 * 255 = 65025, where the cap sets in: 65024 still gives 254, and
// everything from 65025 on gives 255. The largest 32-bit value checks that the cap also holds at
// the end of the input range.
TEST(PlasmaTables, CappedRootIsTheLargestRootNotAbove255) {
    for (uint32_t d2 = 0; d2 <= 70000; ++d2) {
        ASSERT_EQ(plasma::cappedRoot(d2), plasma_reference::rootByDefinition(d2)) << "d2 = " << d2;
    }
    for (const uint32_t d2 : {65024u, 65025u, 575u * 575u, 0xFFFFFFFFu}) {
        EXPECT_EQ(plasma::cappedRoot(d2), plasma_reference::rootByDefinition(d2)) << "d2 = " << d2;
    }
}

// 86 frames make 258, which wraps to 2. The last case shows that a frame counter about to overflow
// does no harm: three times 2^32 - 1 is -3 modulo 256, so 253, and the next count, 0, continues
// with phase 0.
TEST(PlasmaTables, PhaseAdvancesByThreePerFrameModulo256) {
    const struct {
        uint32_t frames;
        uint8_t phase;
    } kCases[] = {{0, 0}, {1, 3}, {85, 255}, {86, 2}, {256, 0}, {0xFFFFFFFFu, 253}};
    for (const auto& c : kCases) {
        EXPECT_EQ(plasma::phaseOf(c.frames), c.phase) << c.frames << " frames";
    }
}

struct FrameCase {
    int16_t width;
    int16_t height;
    uint8_t t;
    int16_t centreX;
    int16_t centreY;
};

class PlasmaFrame : public testing::TestWithParam<FrameCase> {};

// Every pixel of the precomputed frame equals the straightforward per-pixel rule.
TEST_P(PlasmaFrame, EqualsThePerPixelRule) {
    const FrameCase c = GetParam();
    const plasma::Tables& tables = plasma_reference::tables();
    plasma::FrameRenderer renderer(tables);
    // beginFrame fixes the phase, centre and width for the renderRow calls that follow, so it has
    // to come first.
    renderer.beginFrame(c.t, c.centreX, c.centreY, c.width);
    ASSERT_EQ(renderer.width(), c.width);
    std::vector<uint16_t> line(plasma::kMaxWidth);
    for (int16_t y = 0; y < c.height; ++y) {
        renderer.renderRow(y, line.data());
        for (int x = 0; x < c.width; ++x) {
            // ASSERT stops at the first wrong pixel; a 480 x 320 frame could otherwise report
            // 153600 failures.
            ASSERT_EQ(line[x], plasma_reference::pixel(tables, c.t, c.centreX, c.centreY, x, y))
                << "pixel (" << x << ", " << y << ")";
        }
    }
}

// In the last case the squared distance at (0, 239) is 32767² + 33007² = 2163138338, which is too
// large for a signed 32-bit integer but fits an unsigned one.
INSTANTIATE_TEST_SUITE_P(
    PhasesAndCentres, PlasmaFrame,
    testing::Values(FrameCase{320, 240, 0, 160, 120},  // setup's centre, first phase
                    FrameCase{320, 240, 1, 0, 0},      // odd phase, centre in a corner
                    FrameCase{320, 240, 77, 319, 0},   // corner: distances up to 398
                    FrameCase{320, 240, 255, 100, 239}, FrameCase{480, 320, 85, 240, 160},
                    FrameCase{480, 320, 128, 479, 319},  // distances up to 575
                    FrameCase{480, 320, 200, 12, 300},
                    FrameCase{480, 320, 3, -700, 900},          // centre far off the panel
                    FrameCase{320, 240, 254, 32767, -32768}));  // no overflow at the extremes

TEST(PlasmaFrameEdges, ComputesAtMostTheRowBufferWidth) {
    const plasma::Tables& tables = plasma_reference::tables();
    plasma::FrameRenderer renderer(tables);
    renderer.beginFrame(9, 300, 2, 600);
    ASSERT_EQ(renderer.width(), plasma::kMaxWidth);
    // One element more than a row may fill, holding a marker colour that renderRow must leave as
    // it is.
    std::vector<uint16_t> line(plasma::kMaxWidth + 1, 0xABCD);
    renderer.renderRow(5, line.data());
    EXPECT_EQ(line[plasma::kMaxWidth - 1],
              plasma_reference::pixel(tables, 9, 300, 2, plasma::kMaxWidth - 1, 5));
    EXPECT_EQ(line[plasma::kMaxWidth], 0xABCD) << "wrote past the row buffer";

    // The same renderer is used again, so a negative width has to replace the earlier one with 0
    // rather than leave it standing.
    renderer.beginFrame(9, 300, 2, -5);
    EXPECT_EQ(renderer.width(), 0);
}

// At phase 0 the pixel on the ripple centre has all four waves at 0: palette[128].
TEST(PlasmaFrameEdges, CentrePixelAtPhaseZeroIsTheMiddlePaletteColour) {
    const plasma::Tables& tables = plasma_reference::tables();
    plasma::FrameRenderer renderer(tables);
    renderer.beginFrame(0, 0, 0, 320);
    std::vector<uint16_t> line(plasma::kMaxWidth);
    renderer.renderRow(0, line.data());
    EXPECT_EQ(line[0], 0x789D);
}

}  // namespace
