/*
 * Supplies reference values and comparisons for demo tests: predicted random numbers, panel
 * pictures, glyph pixel counts and whole sketch runs. The panel helpers work directly on this
 * process's framebuffer at its current size, whereas runSketch starts a separate process and sees
 * its picture only through a BMP file.
 */
#include "demo_check.h"

#include <algorithm>
#include <cstdio>

#include "glcdfont.h"
#include "temp_dir.h"
#include "zepa.h"

namespace zt {

uint32_t ReferenceRandom::step() {
    // A state of 0 would stay 0, so a useful seed is nonzero. Seed 1 gives 270369 on the first
    // step.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

void ReferenceRandom::skip(long count) {
    for (long i = 0; i < count; ++i) {
        step();
    }
}

std::vector<uint16_t> panelSnapshot() {
    const uint16_t* pixels = zepa::framebuffer();
    const size_t count = static_cast<size_t>(zepa::panelWidth()) * zepa::panelHeight();
    return std::vector<uint16_t>(pixels, pixels + count);
}

::testing::AssertionResult panelEquals(const std::vector<uint16_t>& expected) {
    const std::vector<uint16_t> actual = panelSnapshot();
    // std::mismatch below reads as many elements from actual as expected has, so the sizes must
    // agree first.
    if (actual.size() != expected.size()) {
        return ::testing::AssertionFailure() << "panel has " << actual.size() << " pixels, expected "
                                             << expected.size();
    }
    const auto first = std::mismatch(expected.begin(), expected.end(), actual.begin());
    if (first.first == expected.end()) {
        return ::testing::AssertionSuccess();
    }
    size_t differing = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        differing += expected[i] != actual[i];
    }
    // Row-major index to coordinates: on a panel 320 wide, index 325 is (5, 1).
    const size_t index = static_cast<size_t>(first.first - expected.begin());
    char detail[160];
    std::snprintf(detail, sizeof detail, "%zu pixels differ; first at (%zu, %zu): 0x%04X, expected 0x%04X",
                  differing, index % zepa::panelWidth(), index / zepa::panelWidth(), *first.second,
                  *first.first);
    return ::testing::AssertionFailure() << detail;
}

void swapWithPanel(std::vector<uint16_t>& canvas) {
    uint16_t* pixels = zepa::framebuffer();
    const size_t count = static_cast<size_t>(zepa::panelWidth()) * zepa::panelHeight();
    canvas.resize(count);
    // Swapping rather than copying lets a second call with the same canvas restore the panel,
    // which drawOnCanvas relies on.
    std::swap_ranges(canvas.begin(), canvas.end(), pixels);
}

int glyphPixelCount(const std::string& text) {
    int count = 0;
    for (const unsigned char c : text) {
        for (int column = 0; column < 5; ++column) {
            // Each glyph takes five bytes, one per column, and each set bit is a pixel: 'A' (65)
            // starts at byte 325. The unsigned char keeps codes above 127 from becoming negative
            // indexes.
            count += __builtin_popcount(zepa::kGlcdFont[5 * c + column]);
        }
    }
    return count;
}

SketchRun runSketch(const std::string& program, const std::string& script, int exitAfterMs) {
    TempDir dir;
    const std::string scriptPath = dir.file("touches.zepatouch");
    const std::string screenshotPath = dir.file("exit.bmp");
    writeFile(scriptPath, script);
    SketchRun run;
    run.result = runProgram(program, {"--headless", "--input", scriptPath, "--exit-after",
                                      std::to_string(exitAfterMs), "--screenshot", screenshotPath});
    // runProgram has waited for the exit, so the file is no longer being written. If it cannot be
    // read, screenshot stays empty and screenshotError holds the reason.
    run.screenshot = readBmp(screenshotPath, &run.screenshotError);
    return run;
}

}  // namespace zt
