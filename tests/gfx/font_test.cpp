// GFX fonts drawn and measured, text size in two directions with a pixel
// margin, and text bounds for both kinds of font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas.h"
#include "glcdfont.h"
#include "reference_shapes.h"

#include "fixtures/TinyFont3pt.h"

namespace gfxtest {
namespace {

// The fixture's glyphs as pictures: rows from the top, '#' set.
struct GlyphPicture {
    std::vector<std::string> rows;
    // Offsets run from the cursor, which sits on the baseline, to the glyph's top left pixel. A
    // negative yOffset therefore puts the top row above the baseline.
    int xOffset;
    int yOffset;
};
const GlyphPicture kA = {{"###", "###", "###"}, 0, -3};
// Four rows starting two above the baseline, so with the cursor at y = 20 it inks rows 18 to 21
// and reaches below the baseline.
const GlyphPicture kB = {{"#.", ".#", "##", "#."}, 1, -2};

void addGlyph(PixelMask& mask, const GlyphPicture& glyph, int x, int y, int sx = 1, int sy = 1) {
    for (size_t row = 0; row < glyph.rows.size(); ++row) {
        for (size_t column = 0; column < glyph.rows[row].size(); ++column) {
            if (glyph.rows[row][column] != '#') continue;
            // Offsets scale together with the pixels. For kA at (10, 30) with sizes 2 and 3, the
            // top left block starts at (10, 30 - 3 * 3) = (10, 21) and covers 2 by 3 pixels.
            const int left = x + (glyph.xOffset + static_cast<int>(column)) * sx;
            const int top = y + (glyph.yOffset + static_cast<int>(row)) * sy;
            mask.addBox(left, top, left + sx - 1, top + sy - 1);
        }
    }
}

struct Box {
    int16_t x, y;
    uint16_t w, h;
};

testing::AssertionResult bounds(Arduino_GFX& gfx, const char* text, int16_t x, int16_t y, Box expected) {
    Box box{0, 0, 0, 0};
    gfx.getTextBounds(text, x, y, &box.x, &box.y, &box.w, &box.h);
    if (box.x == expected.x && box.y == expected.y && box.w == expected.w && box.h == expected.h) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "bounds of \"" << text << "\": " << box.x << "," << box.y << " " << box.w
                                       << "x" << box.h << ", expected " << expected.x << "," << expected.y << " "
                                       << expected.w << "x" << expected.h;
}

class GfxFont : public testing::Test {
protected:
    GfxFont() { canvas.gfx.setFont(&TinyFont3pt); }
    Canvas canvas;
};

TEST_F(GfxFont, GlyphsSitOnTheBaselineAndAdvance) {
    canvas.gfx.setCursor(10, 20);
    canvas.gfx.setTextColor(kInk, kShade);  // a background colour is not painted with GFX fonts
    canvas.gfx.print("abc");
    PixelMask expected;
    addGlyph(expected, kA, 10, 20);
    // 14 is the start at 10 plus the advance of 4 for "a". The "c" has no ink but still moves the
    // cursor by 5, which the cursor check below includes.
    addGlyph(expected, kB, 14, 20);
    EXPECT_TRUE(samePixels(pixelsNotOf(kPaper), expected));
    EXPECT_EQ(canvas.gfx.getCursorX(), 10 + 4 + 3 + 5);
    EXPECT_EQ(canvas.gfx.getCursorY(), 20);
}

TEST_F(GfxFont, SizeScalesEachDirectionAndNewlinesUseTheLineHeight) {
    canvas.gfx.setTextSize(2, 3);
    canvas.gfx.setCursor(10, 30);
    canvas.gfx.print("a\nb");
    PixelMask expected;
    addGlyph(expected, kA, 10, 30, 2, 3);
    // The newline returns to x = 0 and moves down by the line height of 8 times the vertical size,
    // 30 + 24 = 54. The advance of 3 for "b", doubled, then leaves the cursor at x = 6.
    addGlyph(expected, kB, 0, 30 + 8 * 3, 2, 3);
    EXPECT_TRUE(samePixels(pixelsNotOf(kPaper), expected));
    EXPECT_EQ(canvas.gfx.getCursorX(), 6);
    EXPECT_EQ(canvas.gfx.getCursorY(), 54);
}

TEST_F(GfxFont, CharactersOutsideTheFontAreSkipped) {
    canvas.gfx.setCursor(10, 20);
    // Neither the "z" nor the space may move the cursor, so "a" still lands at x = 10.
    canvas.gfx.print("z a");
    PixelMask expected;
    addGlyph(expected, kA, 10, 20);
    EXPECT_TRUE(samePixels(pixelsNotOf(kPaper), expected));
}

TEST_F(GfxFont, AGlyphThatWouldCrossTheRightEdgeWrapsFirst) {
    // The first glyph just fits: 317 + 3 = 320 is not beyond the edge, so it inks columns 317 to
    // 319 without wrapping.
    canvas.gfx.setCursor(317, 20);
    canvas.gfx.print("a");
    PixelMask expected;
    addGlyph(expected, kA, 317, 20);
    canvas.gfx.print("a");  // 321 + 3 > 320: a new line
    addGlyph(expected, kA, 0, 28);
    EXPECT_TRUE(samePixels(pixelsNotOf(kPaper), expected));
}

TEST_F(GfxFont, BoundsCoverTheInkedPixels) {
    // "a" inks columns 10 to 12 and rows 17 to 19; "b" starts at 14 and inks columns 15 to 16 and
    // rows 18 to 21. Together that is columns 10 to 16 and rows 17 to 21, so 7 by 5.
    EXPECT_TRUE(bounds(canvas.gfx, "ab", 10, 20, {10, 17, 7, 5}));
    EXPECT_TRUE(bounds(canvas.gfx, "a", 0, 0, {0, -3, 3, 3}));
    EXPECT_TRUE(bounds(canvas.gfx, "c", 40, 50, {40, 50, 0, 0})) << "an empty glyph covers nothing";
    EXPECT_TRUE(bounds(canvas.gfx, "", 40, 50, {40, 50, 0, 0}));
    // The second line starts at x = 0 and not at the given x of 5, so the box runs from column 0
    // to 7 and from row 17 to 27.
    EXPECT_TRUE(bounds(canvas.gfx, "a\na", 5, 20, {0, 17, 8, 11}));
    canvas.gfx.setTextSize(2);
    EXPECT_TRUE(bounds(canvas.gfx, "ab", 10, 20, {10, 14, 14, 10}));
    // Measured and drawn agree.
    canvas.gfx.setTextColor(kInk);
    canvas.gfx.setCursor(30, 40);
    canvas.gfx.print("ab");
    const PixelMask inked = pixelsNotOf(kPaper);
    // The top left pixel of "a" at twice the size: 40 - 3 * 2 = 34. The next check takes a pixel
    // in the last row of "b", whose ink starts at 30 + 8 + 2 = 40.
    EXPECT_EQ(zt::pixelAt(30, 34), kInk);
    EXPECT_EQ(zt::pixelAt(41, 42), kInk);
    // "a" has 9 set pixels and "b" has 5, each drawn as a 2 by 2 block.
    EXPECT_EQ(inked.count(), 9 * 4 + 5 * 4);
}

TEST_F(GfxFont, BoundsAcceptAnyStringType) {
    const std::string text = "ab";
    int16_t x = 0;
    int16_t y = 0;
    uint16_t w = 0;
    uint16_t h = 0;
    canvas.gfx.getTextBounds(text, 10, 20, &x, &y, &w, &h);
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 5);
}

TEST_F(GfxFont, ANullFontReturnsToTheBuiltInFont) {
    canvas.gfx.setFont(nullptr);
    canvas.gfx.print("A");
    PixelMask expected;
    // The built-in font takes the cursor as the top left of the cell, not as a baseline, so the
    // glyph is expected at (0, 0). Its table holds five bytes per character, hence the index.
    referenceGlyph(expected, 0, 0, &zepa::kGlcdFont['A' * 5], 1, true);
    EXPECT_TRUE(samePixels(pixelsNotOf(kPaper), expected));
}

TEST(ClassicFont, BoundsAreWholeCells) {
    Canvas canvas;
    EXPECT_TRUE(bounds(canvas.gfx, "Hi", 5, 7, {5, 7, 12, 8}));
    // Cells are 6 by 8. The first line covers columns 5 to 16 and the second restarts at 0, so the
    // union is 17 wide and two lines tall.
    EXPECT_TRUE(bounds(canvas.gfx, "ab\nc", 5, 7, {0, 7, 17, 16}));
    EXPECT_TRUE(bounds(canvas.gfx, "\r", 5, 7, {5, 7, 0, 0}));
    canvas.gfx.setTextSize(2, 3);
    EXPECT_TRUE(bounds(canvas.gfx, "Hi", 5, 7, {5, 7, 24, 24}));
    canvas.gfx.setTextSize(1);
    // 53 cells take 318 of the 320 columns and a 54th would need 324, so the other 7 go on a
    // second line.
    EXPECT_TRUE(bounds(canvas.gfx, std::string(60, 'x').c_str(), 0, 0, {0, 0, 318, 16})) << "wraps at 53 cells";
}

TEST(ClassicFont, SizeInTwoDirectionsWithAPixelMargin) {
    Canvas canvas;
    canvas.gfx.setTextSize(3, 2, 1);
    canvas.gfx.setCursor(10, 10);
    canvas.gfx.print("!");  // glyph column 2 is 0x5F: rows 0-4 and 6
    PixelMask expected;
    // Each glyph pixel owns a 3 by 2 block, and the margin of 1 trims it to 2 by 1. Column 2
    // therefore inks x = 16 and 17 on a single row. The cursor still advances by the full 6 * 3 =
    // 18.
    for (const int row : {0, 1, 2, 3, 4, 6}) expected.addBox(10 + 2 * 3, 10 + row * 2, 10 + 2 * 3 + 1, 10 + row * 2);
    EXPECT_TRUE(samePixels(pixelsNotOf(kPaper), expected));
    EXPECT_EQ(canvas.gfx.getCursorX(), 10 + 18);
}

}  // namespace
}  // namespace gfxtest
