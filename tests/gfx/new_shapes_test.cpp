// Triangles, rounded rectangles, ellipses and arcs compared with reference
// versions of the test suite's own, over hand-picked, generated and extreme
// cases, many of them clipped by the panel edges or given negative sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "canvas.h"
#include "case_generator.h"
#include "reference_shapes.h"

namespace gfxtest {
namespace {

// Arcs use a third of this number, 50 cases.
constexpr int kGeneratedCases = 150;
// The small panel of the extreme sweeps, and the values swept on it.
constexpr int16_t kSmallWidth = 24;
// At 24 by 16 a comparison visits 384 pixels instead of the 76800 of the default panel, which
// keeps sweeps of a thousand cases affordable.
constexpr int16_t kSmallHeight = 16;
// The int16_t limits, where 16-bit sums would overflow, plus values around the edges: -1 is just
// outside, 23 is the last column and 24 the first one past it. Used as y, both 23 and 24 lie below
// the 16 rows.
const std::vector<int16_t> kExtremes = {-32768, -30, -1, 0, 5, 23, 24, 32767};

struct Triangle {
    int16_t x0, y0, x1, y1, x2, y2;
};

std::string describeTriangle(const Triangle& t) { return describe("triangle", t.x0, t.y0, t.x1, t.y1, t.x2, t.y2); }

std::vector<Triangle> triangleCases() {
    // Includes the same triangle with its corners reordered, a single point, flat and diagonal
    // lines, a repeated corner, and triangles reaching far beyond the panel.
    std::vector<Triangle> cases = {
        {10, 10, 50, 10, 30, 40},    {30, 40, 10, 10, 50, 10},   {10, 10, 10, 10, 10, 10}, {5, 7, 90, 7, 40, 7},
        {0, 0, 319, 239, 0, 239},    {-50, -50, 400, 120, 100, 300}, {160, -100, -200, 400, 500, 400},
        {20, 20, 20, 80, 60, 50},    {20, 20, 60, 20, 60, 20},   {100, 5, 101, 200, 99, 120}, {319, 0, 0, 120, 319, 239},
        {1, 1, 2, 2, 3, 3},          {200, 100, 100, 200, 300, 200},
    };
    // Each call starts a new generator from the same seed, so the tests that use this list all see
    // identical cases.
    CaseGenerator generate;
    for (int i = 0; i < kGeneratedCases; ++i) {
        // Ranges reach 300 pixels past each edge of the 320 by 240 panel. Calls in a braced list
        // are evaluated left to right, so the sequence maps to the fields in a fixed order; adding
        // or reordering a call changes the cases that follow.
        cases.push_back({generate.between(-300, 620), generate.between(-300, 540), generate.between(-300, 620),
                         generate.between(-300, 540), generate.between(-300, 620), generate.between(-300, 540)});
    }
    return cases;
}

TEST(NewShapes, FilledTrianglesMatch) {
    expectSameAsReference(
        triangleCases(),
        [](Arduino_GFX& g, const Triangle& t) { g.fillTriangle(t.x0, t.y0, t.x1, t.y1, t.x2, t.y2, kInk); },
        [](PixelMask& m, const Triangle& t) { referenceFilledTriangle(m, t.x0, t.y0, t.x1, t.y1, t.x2, t.y2); },
        describeTriangle);
}

TEST(NewShapes, TriangleOutlinesAreThreeLines) {
    expectSameAsReference(
        triangleCases(),
        [](Arduino_GFX& g, const Triangle& t) { g.drawTriangle(t.x0, t.y0, t.x1, t.y1, t.x2, t.y2, kInk); },
        [](PixelMask& m, const Triangle& t) {
            // The expected outline is the union of the three sides, with the last one closing the
            // shape back to the first corner. Corners shared by two sides just set the same flag
            // again.
            referenceLine(m, t.x0, t.y0, t.x1, t.y1);
            referenceLine(m, t.x1, t.y1, t.x2, t.y2);
            referenceLine(m, t.x2, t.y2, t.x0, t.y0);
        },
        describeTriangle);
}

TEST(NewShapes, FilledTrianglesDoNotDependOnCornerOrder) {
    Canvas canvas;
    for (const Triangle& t : triangleCases()) {
        zt::clearFramebuffer(kPaper);
        canvas.gfx.fillTriangle(t.x0, t.y0, t.x1, t.y1, t.x2, t.y2, kInk);
        const PixelMask first = pixelsNotOf(kPaper);
        zt::clearFramebuffer(kPaper);
        // The same corners, rotated so that the third comes first. The first drawing serves as the
        // reference here, so the paper must be fresh before each of the two.
        canvas.gfx.fillTriangle(t.x2, t.y2, t.x0, t.y0, t.x1, t.y1, kInk);
        // Stops at the first triangle that differs, where the sweeps collect their failures.
        ASSERT_TRUE(samePixels(pixelsNotOf(kPaper), first)) << describeTriangle(t);
    }
}

struct RoundRect {
    int16_t x, y, w, h, r;
};

std::string describeRoundRect(const RoundRect& c) { return describe("roundRect", c.x, c.y, c.w, c.h, c.r); }

std::vector<RoundRect> roundRectCases() {
    // Besides plain shapes these hold a radius of 0, one far larger than half the sides, a
    // negative one, zero and negative widths and heights, 1 by 1 and 2 by 2 boxes, and one box
    // that covers the whole panel.
    std::vector<RoundRect> cases = {
        {10, 10, 100, 60, 8},  {10, 10, 100, 60, 0},   {10, 10, 100, 60, 200}, {10, 10, 60, 100, 30},
        {10, 10, 1, 1, 0},     {10, 10, 2, 2, 1},      {10, 10, 3, 9, 5},      {-20, -10, 80, 50, 15},
        {300, 220, 50, 40, 12}, {50, 50, -40, 30, 5},  {50, 50, 40, -30, 5},   {50, 50, 0, 30, 5},
        {50, 50, 30, 0, 5},    {50, 50, 30, 30, -4},   {0, 0, 320, 240, 20},   {160, 120, 1, 100, 3},
    };
    CaseGenerator generate;
    for (int i = 0; i < kGeneratedCases; ++i) {
        // The lower limits of -50 for the sizes and -5 for the radius mix in some negative values.
        // A radius of up to 80 often exceeds half of a short side.
        cases.push_back({generate.between(-100, 400), generate.between(-100, 300), generate.between(-50, 300),
                         generate.between(-50, 260), generate.between(-5, 80)});
    }
    return cases;
}

TEST(NewShapes, RoundRectOutlinesMatch) {
    expectSameAsReference(
        roundRectCases(), [](Arduino_GFX& g, const RoundRect& c) { g.drawRoundRect(c.x, c.y, c.w, c.h, c.r, kInk); },
        [](PixelMask& m, const RoundRect& c) { referenceRoundRect(m, c.x, c.y, c.w, c.h, c.r); }, describeRoundRect);
}

TEST(NewShapes, FilledRoundRectsMatch) {
    expectSameAsReference(
        roundRectCases(), [](Arduino_GFX& g, const RoundRect& c) { g.fillRoundRect(c.x, c.y, c.w, c.h, c.r, kInk); },
        [](PixelMask& m, const RoundRect& c) { referenceFilledRoundRect(m, c.x, c.y, c.w, c.h, c.r); },
        describeRoundRect);
}

// A radius of zero leaves plain rectangles; the fill covers its outline exactly at the edges.
TEST(NewShapes, RoundRectsWithoutRadiusAreRectangles) {
    Canvas canvas;
    canvas.gfx.fillRoundRect(10, 20, 30, 15, 0, kInk);
    PixelMask box;
    // Corners are inclusive, so the far ones are 10 + 30 - 1 = 39 and 20 + 15 - 1 = 34.
    box.addBox(10, 20, 39, 34);
    EXPECT_TRUE(samePixels(pixelsNotOf(kPaper), box));
    zt::clearFramebuffer(kPaper);
    canvas.gfx.drawRoundRect(10, 20, 30, 15, 0, kInk);
    // Filling with paper one pixel further in erases columns 11 to 38 and rows 21 to 33. A fill
    // one pixel too large on any side would cut into the ring that is expected to remain.
    canvas.gfx.fillRoundRect(11, 21, 28, 13, 0, kPaper);
    EXPECT_TRUE(samePixels(pixelsNotOf(kPaper), [] {
        PixelMask ring;
        ring.addBox(10, 20, 39, 20);
        ring.addBox(10, 34, 39, 34);
        ring.addBox(10, 20, 10, 34);
        ring.addBox(39, 20, 39, 34);
        return ring;
    }()));
}

struct Ellipse {
    int16_t x, y, rx, ry;
};

std::string describeEllipse(const Ellipse& e) { return describe("ellipse", e.x, e.y, e.rx, e.ry); }

std::vector<Ellipse> ellipseCases() {
    // Zero radii reduce the shape to a point, a row or a column. The radii of 400 and 300 reach
    // past all four edges from the centre, and the last case has its centre far above the panel
    // yet reaches down to row -500 + 520 = 20.
    std::vector<Ellipse> cases = {
        {160, 120, 50, 20}, {160, 120, 20, 50}, {160, 120, 0, 0},   {160, 120, 10, 0},  {160, 120, 0, 10},
        {160, 120, 1, 1},   {160, 120, 2, 1},   {0, 0, 40, 30},     {319, 239, 70, 5},  {-30, 100, 40, 40},
        {160, 120, -5, 10}, {160, 120, 10, -5}, {160, 120, 400, 300}, {160, -500, 100, 520},
    };
    CaseGenerator generate;
    for (int i = 0; i < kGeneratedCases; ++i) {
        // Radii start at -3 so that a few cases are negative or zero.
        cases.push_back({generate.between(-150, 470), generate.between(-150, 390), generate.between(-3, 200),
                         generate.between(-3, 200)});
    }
    return cases;
}

TEST(NewShapes, EllipseOutlinesMatch) {
    expectSameAsReference(
        ellipseCases(), [](Arduino_GFX& g, const Ellipse& e) { g.drawEllipse(e.x, e.y, e.rx, e.ry, kInk); },
        [](PixelMask& m, const Ellipse& e) { referenceEllipse(m, e.x, e.y, e.rx, e.ry, true); }, describeEllipse);
}

TEST(NewShapes, FilledEllipsesMatch) {
    expectSameAsReference(
        ellipseCases(), [](Arduino_GFX& g, const Ellipse& e) { g.fillEllipse(e.x, e.y, e.rx, e.ry, kInk); },
        [](PixelMask& m, const Ellipse& e) { referenceEllipse(m, e.x, e.y, e.rx, e.ry, false); }, describeEllipse);
}

TEST(NewShapes, SmallEllipsesAsPictures) {
    Canvas canvas;
    canvas.gfx.fillEllipse(5, 5, 3, 1, kInk);
    PixelMask expected;
    // With rx = 3 and ry = 1 the centre row keeps dx² · 1 + 0 <= 9, so dx runs from -3 to 3 and
    // the columns from 2 to 8.
    expected.addBox(2, 5, 8, 5);  // the middle row reaches rx
    expected.addBox(5, 4, 5, 4);  // rows at ±ry keep only dx = 0 (dx² · 1 + 9 <= 9)
    expected.addBox(5, 6, 5, 6);
    EXPECT_TRUE(samePixels(pixelsNotOf(kPaper), expected));
}

// Angles are in degrees. The cases give the two radii in either order, so neither field can be
// taken as the outer one.
struct Arc {
    int16_t x, y, r1, r2;
    float start, end;
};

std::string describeArc(const Arc& a) { return describe("arc", a.x, a.y, a.r1, a.r2, a.start, a.end); }

std::vector<Arc> arcCases() {
    // Any ordered comparison with NaN is false, so a range check can go either way depending on
    // how it is written. The reference decides what is expected.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The angles cover a range through zero (270 to 90), a full turn, an empty range (90 to 90),
    // and 720 to 810, which is the first quarter two turns later. Radii include equal, swapped,
    // zero and negative pairs.
    std::vector<Arc> cases = {
        {160, 120, 50, 40, 0, 90},     {160, 120, 40, 50, 0, 90},    {160, 120, 50, 40, 270, 90},
        {160, 120, 60, 0, 0, 360},     {160, 120, 60, 0, -45, 45},   {160, 120, 30, 30, 10, 350},
        {160, 120, 5, 2, 90, 90},      {160, 120, 100, 95, 720, 810}, {0, 0, 80, 60, 0, 90},
        {160, 120, 400, 380, 0, 180},  {160, 120, -10, -3, 0, 90},   {160, 120, 0, 0, 0, 360},
        {160, 120, 20, 10, nan, 90},   {160, 120, 20, 10, 0, nan},   {160, 120, 20, -5, 0, 180},
    };
    CaseGenerator generate;
    for (int i = 0; i < kGeneratedCases / 3; ++i) {
        // Whole degrees, converted to float. The end may lie before the start or more than a full
        // turn after it, for example -400 to 800.
        cases.push_back({generate.between(-50, 370), generate.between(-50, 290), generate.between(-2, 150),
                         generate.between(-2, 150), static_cast<float>(generate.between(-400, 400)),
                         static_cast<float>(generate.between(-400, 800))});
    }
    return cases;
}

TEST(NewShapes, FilledArcsMatch) {
    expectSameAsReference(
        arcCases(), [](Arduino_GFX& g, const Arc& a) { g.fillArc(a.x, a.y, a.r1, a.r2, a.start, a.end, kInk); },
        [](PixelMask& m, const Arc& a) { referenceArc(m, a.x, a.y, a.r1, a.r2, a.start, a.end, false); }, describeArc);
}

TEST(NewShapes, ArcOutlinesMatch) {
    expectSameAsReference(
        arcCases(), [](Arduino_GFX& g, const Arc& a) { g.drawArc(a.x, a.y, a.r1, a.r2, a.start, a.end, kInk); },
        [](PixelMask& m, const Arc& a) { referenceArc(m, a.x, a.y, a.r1, a.r2, a.start, a.end, true); }, describeArc);
}

// The quarter from 0 to 90 degrees lies below and right of the centre (y grows downwards).
TEST(NewShapes, ArcAnglesRunClockwiseFromPlusX) {
    Canvas canvas;
    canvas.gfx.fillArc(100, 100, 20, 10, 0, 90, kInk);
    // The offset (15, 5) lies about 15.8 from the centre, between the radii, at about 18 degrees;
    // (5, 15) is at about 72. The two paper pixels that follow are equally far out, so only their
    // angles exclude them.
    EXPECT_EQ(zt::pixelAt(115, 105), kInk);
    EXPECT_EQ(zt::pixelAt(105, 115), kInk);
    EXPECT_EQ(zt::pixelAt(85, 95), kPaper);
    EXPECT_EQ(zt::pixelAt(115, 95), kPaper);
    EXPECT_EQ(zt::pixelAt(100, 100), kPaper) << "the hole inside the inner radius";
}

TEST(NewShapes, PixelsAndVerticalLinesClip) {
    Canvas canvas;
    canvas.gfx.drawPixel(-1, 0, kInk);
    canvas.gfx.drawPixel(320, 0, kInk);
    canvas.gfx.drawPixel(0, 240, kInk);
    // Checked before anything visible is drawn, so a pixel wrapped round to another row or column
    // would be counted.
    EXPECT_EQ(pixelsNotOf(kPaper).count(), 0);
    canvas.gfx.drawPixel(319, 239, kInk);
    canvas.gfx.writePixel(0, 0, kShade);
    // A length of 6 from row -3 covers rows -3 to 2. Clipping must shorten the line at the top and
    // not shift it down.
    canvas.gfx.drawFastVLine(5, -3, 6, kInk);    // rows 0..2
    // A negative length runs upwards and includes the starting row, so -3 from 239 ends at 237.
    canvas.gfx.drawFastVLine(7, 239, -3, kInk);  // rows 237..239
    PixelMask expected;
    expected.addBox(319, 239, 319, 239);
    expected.addBox(0, 0, 0, 0);
    expected.addBox(5, 0, 5, 2);
    expected.addBox(7, 237, 7, 239);
    EXPECT_TRUE(samePixels(pixelsNotOf(kPaper), expected));
    // The mask only tells paper from not paper, so the colour written by writePixel needs its own
    // check.
    EXPECT_EQ(zt::pixelAt(0, 0), kShade);
}

// Every new shape over the extreme values on a small panel: exactly its reference, nothing outside.
TEST(NewShapes, ExtremeValuesMatchTheReferences) {
    std::vector<Triangle> triangles;
    std::vector<RoundRect> roundRects;
    std::vector<Ellipse> ellipses;
    std::vector<Arc> arcs;
    // Eight values in three nested loops give 512 combinations: 512 arcs and 1024 of each other
    // shape.
    for (const int16_t a : kExtremes) {
        for (const int16_t b : kExtremes) {
            for (const int16_t c : kExtremes) {
                // The corners are (a, b), (c, a) and (b, c), so each value serves once as x and
                // once as y.
                triangles.push_back({a, b, c, a, b, c});
                // Fixed rows 0, 15 and 8 span the small panel from top to bottom while the three x
                // values go to extremes.
                triangles.push_back({a, 0, b, 15, c, 8});
                roundRects.push_back({a, b, c, 10, 4});
                // The first line sweeps the position and width; this one sweeps y and both sizes
                // with the largest possible radius, which exceeds half of any side.
                roundRects.push_back({3, a, b, c, 32767});
                ellipses.push_back({a, b, c, 6});
                // Column 12 is the middle of the panel, so huge radii are drawn across it and not
                // only beside it.
                ellipses.push_back({12, a, b, c});
                arcs.push_back({a, b, c, 3, 0, 300});
            }
        }
    }
    using Canvas = Arduino_GFX;
    // Canvas in these lambdas is the local alias for Arduino_GFX and hides the gfxtest class,
    // which expectSameAsReference still creates for itself. Passing the small size makes that
    // object begin at 24 by 16, and the default-sized masks follow it.
    expectSameAsReference(
        triangles, [](Canvas& g, const Triangle& t) { g.fillTriangle(t.x0, t.y0, t.x1, t.y1, t.x2, t.y2, kInk); },
        [](PixelMask& m, const Triangle& t) { referenceFilledTriangle(m, t.x0, t.y0, t.x1, t.y1, t.x2, t.y2); },
        describeTriangle, kSmallWidth, kSmallHeight);
    expectSameAsReference(
        roundRects, [](Canvas& g, const RoundRect& c) { g.fillRoundRect(c.x, c.y, c.w, c.h, c.r, kInk); },
        [](PixelMask& m, const RoundRect& c) { referenceFilledRoundRect(m, c.x, c.y, c.w, c.h, c.r); },
        describeRoundRect, kSmallWidth, kSmallHeight);
    expectSameAsReference(
        roundRects, [](Canvas& g, const RoundRect& c) { g.drawRoundRect(c.x, c.y, c.w, c.h, c.r, kInk); },
        [](PixelMask& m, const RoundRect& c) { referenceRoundRect(m, c.x, c.y, c.w, c.h, c.r); }, describeRoundRect,
        kSmallWidth, kSmallHeight);
    expectSameAsReference(
        ellipses, [](Canvas& g, const Ellipse& e) { g.fillEllipse(e.x, e.y, e.rx, e.ry, kInk); },
        [](PixelMask& m, const Ellipse& e) { referenceEllipse(m, e.x, e.y, e.rx, e.ry, false); }, describeEllipse,
        kSmallWidth, kSmallHeight);
    expectSameAsReference(
        ellipses, [](Canvas& g, const Ellipse& e) { g.drawEllipse(e.x, e.y, e.rx, e.ry, kInk); },
        [](PixelMask& m, const Ellipse& e) { referenceEllipse(m, e.x, e.y, e.rx, e.ry, true); }, describeEllipse,
        kSmallWidth, kSmallHeight);
    // The swept radius is paired with a fixed 3, so it is the smaller of the two for 0 and the
    // negative values. The range of 300 degrees leaves a gap of 60, so a full ring would not match
    // wherever the gap is on the panel.
    expectSameAsReference(
        arcs, [](Canvas& g, const Arc& a) { g.fillArc(a.x, a.y, a.r1, a.r2, a.start, a.end, kInk); },
        [](PixelMask& m, const Arc& a) { referenceArc(m, a.x, a.y, a.r1, a.r2, a.start, a.end, false); }, describeArc,
        kSmallWidth, kSmallHeight);
}

}  // namespace
}  // namespace gfxtest
