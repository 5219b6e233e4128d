// Framebuffer helpers for the drawing tests: a begun drawing object over a
// framebuffer filled with a known paper colour, and pixel masks to compare
// what was painted with what should have been.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "Arduino_GFX_Library.h"
#include "sketch_harness.h"

namespace gfxtest {

// Colours no drawing call in the tests uses by accident.
constexpr uint16_t kPaper = 0x18E3;
constexpr uint16_t kInk = 0xFD20;
constexpr uint16_t kShade = 0x07E6;

// One flag per panel pixel. Points off the panel are dropped, which is how the
// reference shapes in the tests are clipped.
class PixelMask {
public:
    PixelMask();  // the current panel's size
    PixelMask(int width, int height);

    void add(int64_t x, int64_t y);
    void addBox(int64_t x0, int64_t y0, int64_t x1, int64_t y1);  // inclusive corners
    bool has(int x, int y) const;
    int count() const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_;
    int height_;
    std::vector<uint8_t> bits_;
};

// Framebuffer pixels that equal, or differ from, a colour.
PixelMask pixelsOf(uint16_t colour);
PixelMask pixelsNotOf(uint16_t colour);

// Success when both masks flag the same pixels; otherwise names the first few that differ.
testing::AssertionResult samePixels(const PixelMask& actual, const PixelMask& expected);

// Collects the failing cases of a sweep, so that one assertion names them all.
class CaseLog {
public:
    void fail(const std::string& description, const testing::AssertionResult& why);
    testing::AssertionResult verdict() const;

private:
    int failed_ = 0;
    std::string shown_;
};

// "call(a, b, c)" for failure messages.
template <typename... Values>
std::string describe(const char* call, Values... values) {
    std::ostringstream text;
    text << call << "(";
    const char* separator = "";
    ((text << separator << values, separator = ", "), ...);
    text << ")";
    return text.str();
}

// A copy of the whole framebuffer.
std::vector<uint16_t> framebufferCopy();

// A begun drawing object; the framebuffer is sized to it and filled with kPaper.
class Canvas {
public:
    explicit Canvas(int16_t width = 320, int16_t height = 240);
    Arduino_GFX gfx;
};

// Draws each case on fresh paper and compares it with the reference.
template <typename Case, typename Draw, typename Reference>
void expectSameAsReference(const std::vector<Case>& cases, Draw draw, Reference reference,
                           std::string (*describe)(const Case&), int16_t width = 320, int16_t height = 240) {
    Canvas canvas(width, height);
    CaseLog log;
    for (const Case& c : cases) {
        zt::clearFramebuffer(kPaper);
        draw(canvas.gfx, c);
        PixelMask expected;
        reference(expected, c);
        const testing::AssertionResult same = samePixels(pixelsNotOf(kPaper), expected);
        if (!same) log.fail(describe(c), same);
    }
    EXPECT_TRUE(log.verdict());
}

}  // namespace gfxtest
