// Checks shared by the starfield and Life demo tests: an independent model of the
// board's random numbers, panel comparison, glyph counts and end-to-end runs.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bmp_reader.h"
#include "process.h"

namespace zt {

// The board's 32-bit xorshift (shifts 13, 17, 5), kept apart from the code under test
// so that a demo's random numbers can be predicted.
class ReferenceRandom {
public:
    explicit ReferenceRandom(uint32_t seed) : state_(seed) {}
    uint32_t step();
    long below(long max) { return static_cast<long>(step() % static_cast<uint32_t>(max)); }
    long between(long min, long max) {
        return min + static_cast<long>(step() % static_cast<uint32_t>(max - min));
    }
    void skip(long count);

private:
    uint32_t state_;
};

// Bound of the probe that reads the board generator's position: after the code under
// test, random(kProbeBound) equals the reference's next below(kProbeBound) only when both
// have drawn the same number of values.
constexpr long kProbeBound = 1000003;

// The panel, row-major, at its current size.
std::vector<uint16_t> panelSnapshot();

// Compares the whole panel with expected; on a difference names the first differing
// pixel and how many differ.
::testing::AssertionResult panelEquals(const std::vector<uint16_t>& expected);

// Exchanges the contents of canvas (resized to the panel) and of the panel.
void swapWithPanel(std::vector<uint16_t>& canvas);

// Runs drawing calls on tresk::display against canvas instead of the panel, so that
// expected pictures come from the same primitives; the panel is left as it was.
template <typename Draw>
void drawOnCanvas(std::vector<uint16_t>& canvas, Draw draw) {
    swapWithPanel(canvas);
    draw();
    swapWithPanel(canvas);
}

// Number of set pixels of text's glyphs in the built-in font.
int glyphPixelCount(const std::string& text);

// One headless run of a sketch program with a touch script, an exit time and an exit
// screenshot.
struct SketchRun {
    RunResult result;
    std::optional<BmpImage> screenshot;
    std::string screenshotError;
};
SketchRun runSketch(const std::string& program, const std::string& script, int exitAfterMs);

}  // namespace zt
