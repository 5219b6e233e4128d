// Lines, circle outlines and circle fills compared with reference versions
// written from the algorithms' descriptions, over hand-picked and generated
// cases, many of them clipped by the panel edges.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "canvas.h"
#include "case_generator.h"
#include "reference_shapes.h"
#include "sketch_harness.h"

namespace gfxtest {
namespace {

// Draws lines, circles and circle halves through Arduino_GFX and compares the painted pixels with
// PixelMask versions of the same shapes. The case builders join fixed edge cases to generated
// ones, and expectSameAsReference takes the cases, a drawing lambda, a reference lambda and a
// function that puts a case into words. Two tests work without it: one draws lines in both
// directions, the other checks filled circles by distance from the centre. Both repaint the
// framebuffer with kPaper before each drawing, since leftover pixels would count as part of the
// shape.
constexpr int kGeneratedCases = 200;

struct Line {
    int16_t x0, y0, x1, y1;
};

std::vector<Line> lineCases() {
    // Shallow, steep and exactly diagonal lines, some in both directions, a single point and
    // one-pixel steps. The line from (-5, -5) to (-1, -9) never touches the panel, and (320, 0)
    // lies one column past its right edge.
    std::vector<Line> cases = {
        {0, 0, 319, 239},      {319, 239, 0, 0},    {0, 239, 319, 0},    {319, 0, 0, 239},
        {0, 0, 239, 239},      {239, 0, 0, 239},    {0, 0, -239, 239},   {5, 5, 5, 5},
        {3, 7, 17, 11},        {17, 11, 3, 7},      {3, 7, 7, 17},       {7, 17, 3, 7},
        {-50, -20, 400, 300},  {10, -100, 30, 400}, {30, 400, 10, -100}, {-100, 120, 420, 121},
        {160, 120, 160, -500}, {-5, -5, -1, -9},    {320, 0, 400, 239},  {0, 0, 1, 0},
        {0, 0, 0, 1},          {0, 0, 2, 1},        {0, 0, 1, 2},        {-1000, -999, 1000, 1001},
    };
    CaseGenerator generate;
    for (int i = 0; i < kGeneratedCases; ++i) {
        // The ranges reach far past the panel on each side, so clipping is exercised. A braced
        // list is evaluated left to right, which fixes the order in which the four numbers are
        // drawn.
        cases.push_back({generate.between(-400, 700), generate.between(-300, 540), generate.between(-400, 700),
                         generate.between(-300, 540)});
    }
    return cases;
}

struct Circle {
    int16_t x0, y0, r;
};

std::vector<Circle> circleCases() {
    // From the centre (160, 120) the corner (0, 0) is exactly 200 away, so r 1000 puts the outline
    // wholly outside while the fill covers the panel. Zero and negative radii are included, so
    // both sides must agree on those too.
    std::vector<Circle> cases = {
        {160, 120, 1}, {160, 120, 2},  {160, 120, 3},  {160, 120, 10}, {160, 120, 119},  {160, 120, 200},
        {0, 0, 30},    {319, 239, 45}, {-20, 100, 25}, {100, 250, 12}, {160, 120, 1000}, {-500, 120, 510},
        {10, 10, -3},  {10, 10, -1},   {50, 50, 0},    {400, 400, 7},  {160, -300, 420},
    };
    CaseGenerator generate;
    for (int i = 0; i < kGeneratedCases; ++i) {
        cases.push_back({generate.between(-200, 520), generate.between(-200, 440), generate.between(-5, 260)});
    }
    return cases;
}

std::string describeLine(const Line& l) {
    std::ostringstream text;
    text << "drawLine(" << l.x0 << ", " << l.y0 << ", " << l.x1 << ", " << l.y1 << ")";
    return text.str();
}

std::string describeCircle(const Circle& c) {
    std::ostringstream text;
    text << "circle at (" << c.x0 << ", " << c.y0 << ") r " << c.r;
    return text.str();
}

TEST(ShapeReference, LinesMatch) {
    expectSameAsReference(
        lineCases(), [](Arduino_GFX& g, const Line& l) { g.drawLine(l.x0, l.y0, l.x1, l.y1, kInk); },
        [](PixelMask& m, const Line& l) { referenceLine(m, l.x0, l.y0, l.x1, l.y1); }, describeLine);
}

TEST(ShapeReference, LinesDoNotDependOnDirection) {
    Canvas canvas;
    for (const Line& l : lineCases()) {
        zt::clearFramebuffer(kPaper);
        canvas.gfx.drawLine(l.x0, l.y0, l.x1, l.y1, kInk);
        const PixelMask forward = pixelsNotOf(kPaper);
        // Without this second clear the forward line would still be there, and pixels the backward
        // line misses would go unnoticed.
        zt::clearFramebuffer(kPaper);
        canvas.gfx.drawLine(l.x1, l.y1, l.x0, l.y0, kInk);
        ASSERT_TRUE(samePixels(pixelsNotOf(kPaper), forward)) << describeLine(l);
    }
}

TEST(ShapeReference, CircleOutlinesMatch) {
    expectSameAsReference(
        circleCases(), [](Arduino_GFX& g, const Circle& c) { g.drawCircle(c.x0, c.y0, c.r, kInk); },
        [](PixelMask& m, const Circle& c) { referenceCircle(m, c.x0, c.y0, c.r); }, describeCircle);
}

TEST(ShapeReference, FilledCirclesMatch) {
    expectSameAsReference(
        circleCases(), [](Arduino_GFX& g, const Circle& c) { g.fillCircle(c.x0, c.y0, c.r, kInk); },
        [](PixelMask& m, const Circle& c) { referenceFilledCircle(m, c.x0, c.y0, c.r); }, describeCircle);
}

struct Halves {
    Circle circle;
    uint8_t corners;
    int16_t delta;
};

std::string describeHalves(const Halves& h) {
    std::ostringstream text;
    // A uint8_t would be streamed as a character, hence the int cast for corners.
    text << "fillCircleHelper(" << h.circle.x0 << ", " << h.circle.y0 << ", " << h.circle.r << ", " << int(h.corners)
         << ", " << h.delta << ")";
    return text.str();
}

TEST(ShapeReference, CircleHalvesMatch) {
    std::vector<Halves> cases;
    for (const Circle& c : {Circle{160, 120, 9}, Circle{0, 100, 40}, Circle{300, 5, 33}, Circle{40, 40, 1}}) {
        // 0xFC has bits 0 and 1 clear, so like 0 it selects neither half and shows up code that
        // reacts to higher bits.
        for (const uint8_t corners : {0, 1, 2, 3, 0xFC}) {
            for (const int16_t delta : {0, 1, 7, 60, -4}) cases.push_back({c, corners, delta});
        }
    }
    expectSameAsReference(
        cases,
        [](Arduino_GFX& g, const Halves& h) {
            g.fillCircleHelper(h.circle.x0, h.circle.y0, h.circle.r, h.corners, h.delta, kInk);
        },
        [](PixelMask& m, const Halves& h) {
            referenceCircleHalves(m, h.circle.x0, h.circle.y0, h.circle.r, h.corners, h.delta);
        },
        describeHalves);
}

// Geometry the references must agree with, so a shared mistake in both would show.
TEST(ShapeReference, FilledCircleCoversItsOutlineAndStaysInsideIt) {
    Canvas canvas;
    // Up to r 40 the circle spans 60..140 both ways, so clipping plays no part here.
    for (int16_t r = 1; r <= 40; ++r) {
        zt::clearFramebuffer(kPaper);
        canvas.gfx.fillCircle(100, 100, r, kInk);
        const PixelMask filled = pixelsNotOf(kPaper);
        PixelMask outline;
        referenceCircle(outline, 100, 100, r);
        for (int y = 0; y < filled.height(); ++y) {
            for (int x = 0; x < filled.width(); ++x) {
                const int dx = x - 100;
                const int dy = y - 100;
                // Squared distances keep the check in integers, with one pixel of tolerance either
                // way. For r 5, offset (3, 2) gives 13, below 16, and must be filled; (4, 5) gives
                // 41, above 36, and must not be.
                const int distance = dx * dx + dy * dy;
                if (outline.has(x, y)) {
                    ASSERT_TRUE(filled.has(x, y)) << "r " << r << " outline pixel (" << x << "," << y << ") not filled";
                }
                if (filled.has(x, y)) {
                    ASSERT_LE(distance, (r + 1) * (r + 1)) << "r " << r << " filled (" << x << "," << y << ")";
                }
                if (distance < (r - 1) * (r - 1)) {
                    ASSERT_TRUE(filled.has(x, y)) << "r " << r << " hole at (" << x << "," << y << ")";
                }
            }
        }
    }
}

}  // namespace
}  // namespace gfxtest
