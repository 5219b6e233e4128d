// Character output: glyph cells, the cursor, wrapping, and the glyph table.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "canvas.h"
#include "glcdfont.h"
#include "reference_shapes.h"
#include "sketch_harness.h"

namespace gfxtest {
namespace {

// Prints characters through an Arduino_GFX and checks the framebuffer against masks that
// referenceGlyph builds from the same glyph table. A cell is 6x8 pixels times the text size: five
// glyph columns and one spacing column. pixelsNotOf(kPaper) gives whatever was painted and
// pixelsOf(colour) separates ink from background, so the tests rely on a new Canvas starting out
// in kPaper. Cursor checks go along with the pixel checks because printing moves the cursor, while
// drawChar takes its own position. The last test pins the table itself, which the other
// comparisons mostly take as given.
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kBlack = 0x0000;

using GlyphBytes = std::array<uint8_t, 5>;

// Five bytes per glyph; the highest code starts at 255 * 5 = 1275, so its last byte is 1279, the
// end of the table.
const uint8_t* glyphOf(uint8_t code) { return &zepa::kGlcdFont[code * 5]; }

PixelMask glyphPixels(const uint8_t* columns, int x, int y, int size, bool set) {
    PixelMask mask;
    referenceGlyph(mask, x, y, columns, size, set);
    return mask;
}

// Returns an AssertionResult instead of a bool so that a failure shows both the actual and the
// expected position.
testing::AssertionResult cursorAt(const Arduino_GFX& gfx, int x, int y) {
    if (gfx.getCursorX() == x && gfx.getCursorY() == y) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "cursor at (" << gfx.getCursorX() << ", " << gfx.getCursorY()
                                       << "), expected (" << x << ", " << y << ")";
}

TEST(Text, InitialSettingsPaintOnlyTheSetPixelsInWhite) {
    Canvas canvas;
    canvas.gfx.print("A");
    const PixelMask expected = glyphPixels(glyphOf('A'), 0, 0, 1, true);
    // Guards the expectation itself: an empty mask would also match a screen on which nothing was
    // drawn.
    EXPECT_EQ(expected.count(), 16);
    EXPECT_TRUE(samePixels(pixelsNotOf(kPaper), expected));
    EXPECT_TRUE(samePixels(pixelsOf(kWhite), expected));
    EXPECT_TRUE(cursorAt(canvas.gfx, 6, 0));
}

TEST(Text, ABackgroundPaintsTheWholeCell) {
    Canvas canvas;
    canvas.gfx.setTextColor(kWhite, kBlack);
    canvas.gfx.print("A");
    EXPECT_TRUE(samePixels(pixelsOf(kWhite), glyphPixels(glyphOf('A'), 0, 0, 1, true)));
    EXPECT_TRUE(samePixels(pixelsOf(kBlack), glyphPixels(glyphOf('A'), 0, 0, 1, false)));
    // The 16 ink pixels and 32 background pixels fill the cell, spacing column included.
    EXPECT_EQ(pixelsNotOf(kPaper).count(), 6 * 8);
}

TEST(Text, SizeScalesPixelsAndCursorSteps) {
    for (const uint8_t size : {2, 3, 7}) {
        // A new Canvas for each size keeps the previous, smaller glyph out of the comparison.
        Canvas canvas;
        canvas.gfx.setTextSize(size);
        canvas.gfx.setCursor(10, 20);
        canvas.gfx.print("g");
        EXPECT_TRUE(samePixels(pixelsNotOf(kPaper), glyphPixels(glyphOf('g'), 10, 20, size, true)))
            << "size " << int(size);
        EXPECT_TRUE(cursorAt(canvas.gfx, 10 + 6 * size, 20)) << "size " << int(size);
        canvas.gfx.print("\n");
        // A newline goes back to column 0, not to the 10 set above, and down by one scaled cell:
        // at size 3 from row 20 to 44.
        EXPECT_TRUE(cursorAt(canvas.gfx, 0, 20 + 8 * size)) << "size " << int(size);
    }
}

TEST(Text, CarriageReturnChangesNothingAndPrintlnMovesOneLine) {
    Canvas canvas;
    canvas.gfx.setTextColor(kWhite, kBlack);
    canvas.gfx.setCursor(30, 40);
    canvas.gfx.write('\r');
    EXPECT_TRUE(cursorAt(canvas.gfx, 30, 40));
    EXPECT_EQ(pixelsNotOf(kPaper).count(), 0);
    canvas.gfx.println("ab");
    EXPECT_TRUE(cursorAt(canvas.gfx, 0, 48));
    // Two cells of 48 pixels and no more, so the line ending must not paint a glyph.
    EXPECT_EQ(pixelsNotOf(kPaper).count(), 2 * 6 * 8);
}

TEST(Text, EveryWriteReportsOneByte) {
    Canvas canvas;
    // Codes 0 and 255 are ordinary characters to write, while the two control codes paint nothing;
    // the return value is 1 for them all.
    for (const uint8_t c : {uint8_t{'\r'}, uint8_t{'\n'}, uint8_t{'x'}, uint8_t{0}, uint8_t{255}}) {
        EXPECT_EQ(canvas.gfx.write(c), 1u) << int(c);
    }
    EXPECT_EQ(canvas.gfx.printf("%d:%s", 42, "ok"), 5u);
}

TEST(Text, PrintedStringsMatchTheGlyphsSideBySide) {
    Canvas canvas;
    canvas.gfx.setTextColor(kInk, kShade);
    canvas.gfx.setCursor(7, 9);
    const std::string text = "Hi, 5!";
    canvas.gfx.print(text.c_str());
    for (size_t i = 0; i < text.size(); ++i) {
        // Without scaling, characters start 6 pixels apart, so the '5' at index 4 begins at 7 + 24
        // = 31.
        const int x = 7 + 6 * static_cast<int>(i);
        const PixelMask ink = glyphPixels(glyphOf(static_cast<uint8_t>(text[i])), x, 9, 1, true);
        for (int y = 9; y < 17; ++y) {
            for (int px = x; px < x + 6; ++px) {
                ASSERT_EQ(zt::pixelAt(px, y), ink.has(px, y) ? kInk : kShade) << "character " << i;
            }
        }
    }
    EXPECT_EQ(pixelsNotOf(kPaper).count(), static_cast<int>(text.size()) * 48);
}

TEST(Text, EveryGlyphIsDrawnFromTheTable) {
    Canvas canvas;
    canvas.gfx.setTextColor(kInk, kShade);
    for (int code = 0; code < 256; ++code) {
        const int x = (code % 16) * 6;
        const int y = (code / 16) * 8;
        // drawChar is used because write treats codes such as 10 and 13 as control characters and
        // would not draw their glyphs. The codes form a 16x16 grid, with 176 at column 0, row 11,
        // so at (0, 88).
        canvas.gfx.drawChar(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<unsigned char>(code), kInk,
                            kShade);
    }
    PixelMask expected;
    for (int code = 0; code < 256; ++code) {
        referenceGlyph(expected, (code % 16) * 6, (code / 16) * 8, glyphOf(static_cast<uint8_t>(code)), 1, true);
    }
    EXPECT_TRUE(samePixels(pixelsOf(kInk), expected));
    // The cells touch without overlapping, so ink and shade together must come to 256 * 48 = 12288
    // pixels.
    EXPECT_EQ(pixelsOf(kInk).count() + pixelsOf(kShade).count(), 256 * 48);
}

TEST(Text, LightShadeIsCode176) {
    Canvas canvas;
    canvas.gfx.write(176);
    // Written out rather than taken from the table, so that a shift in the character codes cannot
    // move both sides alike.
    const GlyphBytes lightShade = {0x55, 0x00, 0x55, 0x00, 0x55};
    EXPECT_TRUE(samePixels(pixelsNotOf(kPaper), glyphPixels(lightShade.data(), 0, 0, 1, true)));
}

TEST(Text, FiftyThirdCharacterStaysAndTheNextWraps) {
    Canvas canvas;
    // 52 cells end at 312. The 53rd takes columns 312..317 and fits, leaving the cursor at 318;
    // the next would need columns up to 323, so it wraps first and ends at (6, 8). The wrap
    // happens only when that character is written. Spaces leave no pixels without a background.
    canvas.gfx.print(std::string(52, ' ').c_str());
    EXPECT_TRUE(cursorAt(canvas.gfx, 312, 0));
    canvas.gfx.print("A");
    EXPECT_TRUE(cursorAt(canvas.gfx, 318, 0));
    canvas.gfx.print("A");
    EXPECT_TRUE(cursorAt(canvas.gfx, 6, 8));
    PixelMask expected = glyphPixels(glyphOf('A'), 312, 0, 1, true);
    referenceGlyph(expected, 0, 8, glyphOf('A'), 1, true);
    EXPECT_TRUE(samePixels(pixelsNotOf(kPaper), expected));
}

TEST(Text, WithoutWrapTheCellIsClippedAndTheCursorMovesOn) {
    Canvas canvas;
    canvas.gfx.setTextWrap(false);
    canvas.gfx.setCursor(318, 0);
    canvas.gfx.print("A");
    EXPECT_TRUE(cursorAt(canvas.gfx, 324, 0));
    EXPECT_TRUE(samePixels(pixelsNotOf(kPaper), glyphPixels(glyphOf('A'), 318, 0, 1, true)));
    // Columns 318 and 319 are still visible; this makes sure the comparison above was not between
    // two empty masks.
    EXPECT_GT(pixelsNotOf(kPaper).count(), 0);
    canvas.gfx.print("A");
    EXPECT_TRUE(cursorAt(canvas.gfx, 330, 0));
}

TEST(Text, CellFiveLeftOfTheEdgeShowsOnlyItsSpacingColumn) {
    Canvas canvas;
    // At x -5 the five glyph columns fall on -5..-1 and the spacing column on 0. Equal colours
    // mean no background, so nothing shows; with a second colour, column 0 gets 8 pixels.
    canvas.gfx.drawChar(-5, 0, 219, kInk, kInk);  // full block, transparent
    EXPECT_EQ(pixelsNotOf(kPaper).count(), 0);
    canvas.gfx.drawChar(-5, 0, 219, kInk, kShade);
    PixelMask spacing;
    spacing.addBox(0, 0, 0, 7);
    EXPECT_TRUE(samePixels(pixelsOf(kShade), spacing));
    EXPECT_EQ(pixelsNotOf(kPaper).count(), 8);
    // Clears that column, as the four cells that follow lie just outside, one past each edge, and
    // must leave no pixel.
    zt::clearFramebuffer(kPaper);
    canvas.gfx.drawChar(-6, 0, 219, kInk, kShade);
    canvas.gfx.drawChar(0, -8, 219, kInk, kShade);
    canvas.gfx.drawChar(320, 0, 219, kInk, kShade);
    canvas.gfx.drawChar(0, 240, 219, kInk, kShade);
    EXPECT_EQ(pixelsNotOf(kPaper).count(), 0);
}

TEST(Text, PartlyVisibleCellsAreClipped) {
    Canvas canvas;
    canvas.gfx.setTextSize(3);
    canvas.gfx.drawChar(310, 230, 'W', kInk, kShade);
    // At size 3 the cell is 18x24 and would reach (327, 253); only the 10x10 corner up to (319,
    // 239) is on the panel.
    PixelMask cell;
    cell.addBox(310, 230, 319, 239);
    EXPECT_TRUE(samePixels(pixelsNotOf(kPaper), cell));
    EXPECT_TRUE(samePixels(pixelsOf(kInk), glyphPixels(glyphOf('W'), 310, 230, 3, true)));
}

TEST(Text, DrawCharLeavesTheCursorAlone) {
    Canvas canvas;
    canvas.gfx.setCursor(11, 12);
    canvas.gfx.drawChar(50, 50, 'x', kInk, kShade);
    EXPECT_TRUE(cursorAt(canvas.gfx, 11, 12));
}

TEST(Text, BeforeBeginTheCursorMovesButNothingIsPainted) {
    Canvas attached;
    // Never started with begin(), so the text must change only its cursor: three characters, a new
    // line, and three more give (18, 8). The framebuffer checked afterwards must still be plain
    // paper.
    Arduino_GFX idle(320, 240, "IDLE");
    idle.setTextColor(kInk, kShade);
    idle.print("abc\ndef");
    EXPECT_TRUE(cursorAt(idle, 18, 8));
    EXPECT_EQ(pixelsNotOf(kPaper).count(), 0);
}

TEST(Text, RotationKeepsTheCursorAndTheSettings) {
    Canvas canvas(240, 320);
    canvas.gfx.setTextColor(kInk, kShade);
    canvas.gfx.setTextSize(2);
    canvas.gfx.setCursor(100, 50);
    canvas.gfx.setRotation(1);
    // The numbers stay as they were and are not turned with the panel; the glyph is then drawn at
    // (100, 50) in the new orientation.
    EXPECT_TRUE(cursorAt(canvas.gfx, 100, 50));
    zt::clearFramebuffer(kPaper);
    canvas.gfx.print("o");
    EXPECT_TRUE(samePixels(pixelsOf(kInk), glyphPixels(glyphOf('o'), 100, 50, 2, true)));
    EXPECT_EQ(pixelsNotOf(kPaper).count(), 12 * 16);
}

// Rows that identify the table as the classic 5x7 font in code page 437 order.
struct GlyphRow {
    int code;
    GlyphBytes bytes;
};

// Codes 0 and 255 cover both ends of the table, and the neighbours 176, 177 and 178 would expose a
// table shifted by one.
const GlyphRow kIdentifyingRows[] = {
    {0, {0x00, 0x00, 0x00, 0x00, 0x00}},   {1, {0x3E, 0x5B, 0x4F, 0x5B, 0x3E}},   {2, {0x3E, 0x6B, 0x4F, 0x6B, 0x3E}},
    {3, {0x1C, 0x3E, 0x7C, 0x3E, 0x1C}},   {32, {0x00, 0x00, 0x00, 0x00, 0x00}},  {33, {0x00, 0x00, 0x5F, 0x00, 0x00}},
    {48, {0x3E, 0x51, 0x49, 0x45, 0x3E}},  {65, {0x7C, 0x12, 0x11, 0x12, 0x7C}},  {97, {0x20, 0x54, 0x54, 0x78, 0x40}},
    {103, {0x18, 0xA4, 0xA4, 0x9C, 0x78}}, {126, {0x02, 0x01, 0x02, 0x04, 0x02}}, {127, {0x3C, 0x26, 0x23, 0x26, 0x3C}},
    {176, {0x55, 0x00, 0x55, 0x00, 0x55}}, {177, {0xAA, 0x55, 0xAA, 0x55, 0xAA}}, {178, {0xFF, 0x55, 0xFF, 0x55, 0xFF}},
    {219, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}, {254, {0x00, 0x3C, 0x3C, 0x3C, 0x3C}}, {255, {0x00, 0x00, 0x00, 0x00, 0x00}},
};

TEST(GlyphTable, HasAllGlyphsAndTheIdentifyingRows) {
    EXPECT_EQ(sizeof(zepa::kGlcdFont), 1280u);
    for (const GlyphRow& row : kIdentifyingRows) {
        // Copied into an array so that == compares the five bytes; comparing pointers would only
        // compare addresses.
        GlyphBytes bytes{};
        std::copy_n(glyphOf(static_cast<uint8_t>(row.code)), bytes.size(), bytes.begin());
        EXPECT_EQ(bytes, row.bytes) << "glyph " << row.code;
    }
}

}  // namespace
}  // namespace gfxtest
