// Text: each built-in font's glyphs against glyphs drawn by hand, the twelve
// datums, padding, widths and heights, printing and free fonts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo_check.h"
#include "tft_fixture.h"

namespace tfttest {
namespace {

using gfxtest::PixelMask;

// A glyph and its expected look at text size 1. The test multiplies advance and ink offsets by the
// size, so the entries stay unscaled.
struct HandGlyph {
    uint8_t font;
    char code;
    int advance;
    int inkX, inkY;  // top left of the art within the cell
    Art art;
};

// Rows may have different lengths, since maskOfArt walks each string to its own end; trailing
// paper can be left off. The empty strings in the font 4 '!' keep two blank rows between stem and
// dot. Art(9, ...) repeats one row nine times.
const std::vector<HandGlyph> kHandGlyphs = {
    {1, 'A', 6, 0, 0, {"..#..", ".#.#.", "#...#", "#...#", "#####", "#...#", "#...#"}},
    {2, 'A', 8, 0, 3,
     {"...#....", "...#....", "..#.#...", "..#.#...", ".#...#..", ".#...#..", ".#####..", "#.....#.", "#.....#.",
      "#.....#."}},
    {2, '1', 8, 1, 3, {"..#", ".##", "#.#", "..#", "..#", "..#", "..#", "..#", "..#", "#####"}},
    {4, '!', 8, 3, 1, {"##", "##", "##", "##", "##", "##", "##", "##", "##", "##", "##", "##", "##", "", "", "##",
                       "##", "##"}},
    {4, '-', 8, 1, 11, {"######", "######"}},
    {6, '.', 15, 5, 31, {"#####", "#####", "#####", "#####", "#####"}},
    {6, '-', 17, 3, 19, {"###########", "###########", "###########", "###########"}},
    {7, '.', 12, 3, 42, {".###.", "#####", "#####", "#####", ".###."}},
    {7, '-', 32, 4, 21,
     {"....###############....", "..###################..", "#######################",
      ".#####################.", "...#################..."}},
    {8, '.', 29, 9, 64, Art(9, "#########")},
    {8, '-', 29, 6, 37, Art(7, "##################")},
};

// to_string is needed for the font because adding a uint8_t to a string would append the character
// with that code. The result reads like: font 2 'A'.
std::string describe(const HandGlyph& g) { return "font " + std::to_string(g.font) + " '" + g.code + "'"; }

TEST(TftFonts, GlyphsMatchTheOnesDrawnByHand) {
    Display display;
    // Failures are gathered here and judged once at the end, so one bad glyph does not stop the
    // remaining ones from being tested.
    gfxtest::CaseLog log;
    for (const int size : {1, 2}) {
        for (const HandGlyph& g : kHandGlyphs) {
            zt::clearFramebuffer(kPaper);
            // With a single colour the background is left alone, so every pixel that is not paper
            // must belong to a stroke.
            display.tft.setTextColor(kInk);
            display.tft.setTextSize(static_cast<uint8_t>(size));
            const int advance = display.tft.drawChar(static_cast<uint16_t>(g.code), 20, 10, g.font);
            const std::string name = describe(g) + " size " + std::to_string(size);
            if (advance != g.advance * size) log.fail(name, testing::AssertionFailure() << "advance " << advance);
            // The offset scales along with the art. At size 2, the font 2 '1' with ink offset (1,
            // 3) starts at (22, 16), and each '#' covers a 2 x 2 block.
            const testing::AssertionResult same = gfxtest::samePixels(
                gfxtest::pixelsNotOf(kPaper), maskOfArt(g.art, 20 + g.inkX * size, 10 + g.inkY * size, size));
            if (!same) log.fail(name, same);
        }
    }
    EXPECT_TRUE(log.verdict());
}

// With a background colour the whole cell is painted: width x height of the font.
TEST(TftFonts, ABackgroundFillsTheCell) {
    struct Case {
        uint8_t font;
        char code;
        int width, height;
    };
    // The last case is a letter that font 6 lacks; its cell must still be painted, 12 wide and at
    // full height.
    const Case cases[] = {{1, 'A', 6, 8}, {2, 'A', 8, 16}, {4, '!', 8, 26}, {6, '.', 15, 48},
                          {7, '-', 32, 48}, {8, '-', 29, 75}, {6, 'Q', 12, 48}};
    Display display;
    for (const Case& c : cases) {
        zt::clearFramebuffer(kPaper);
        // Ink and shade both differ from paper, so the pixels that are not paper form the whole
        // cell, whatever the glyph's shape.
        display.tft.setTextColor(kInk, kShade);
        display.tft.drawChar(static_cast<uint16_t>(c.code), 30, 40, c.font);
        PixelMask cell;
        // addBox takes inclusive corners, hence the -1. The font 1 cell spans columns 30 to 35 and
        // rows 40 to 47.
        cell.addBox(30, 40, 30 + c.width - 1, 40 + c.height - 1);
        EXPECT_TRUE(gfxtest::samePixels(gfxtest::pixelsNotOf(kPaper), cell)) << "font " << int(c.font);
        EXPECT_EQ(display.tft.fontHeight(c.font), c.height);
    }
}

TEST(TftFonts, CodesWithoutAGlyph) {
    Display display;
    display.tft.setTextColor(kInk, kShade);
    // A return of 0 means the cursor would not move. The three calls cover a code past the table
    // of font 2, one past the table of font 1, and a font number without glyphs.
    EXPECT_EQ(display.tft.drawChar(200, 10, 10, 2), 0);
    EXPECT_EQ(display.tft.drawChar(0x263A, 10, 10, 1), 0);
    EXPECT_EQ(display.tft.drawChar('A', 10, 10, 3), 0);
    // A background colour is set, so even a blank cell would leave shade behind. A full paper
    // count proves that nothing was painted.
    EXPECT_EQ(zt::countColour(kPaper), 320 * 240);
    // Font 6 shows letters it lacks as blank cells 12 wide; '|' is 7 wide.
    EXPECT_EQ(display.tft.textWidth("Z|", 6), 19);
    // textWidth counts codes beyond the table as spaces (font 2 space: 6).
    EXPECT_EQ(display.tft.textWidth("\xC3\xA9", 2), 6);
    EXPECT_EQ(display.tft.fontHeight(3), 0);
    EXPECT_EQ(display.tft.fontHeight(9), 0);
}

// "A1" in font 2 is 16 wide and 16 tall, its baseline row 13.
TEST(TftDatums, EachDatumPlacesTheBoxCorner) {
    struct Case {
        uint8_t datum;
        int left, top;  // for the string drawn at (100, 100)
    };
    // Centre datums move the box left by half the width, 8, and right datums by 16. Middle moves
    // it up by 8 and bottom by 16, while the baseline datums move it up by 13: R_BASELINE gives
    // (84, 87).
    const Case cases[] = {{TL_DATUM, 100, 100}, {TC_DATUM, 92, 100}, {TR_DATUM, 84, 100},  {ML_DATUM, 100, 92},
                          {MC_DATUM, 92, 92},   {MR_DATUM, 84, 92},  {BL_DATUM, 100, 84},  {BC_DATUM, 92, 84},
                          {BR_DATUM, 84, 84},   {L_BASELINE, 100, 87}, {C_BASELINE, 92, 87}, {R_BASELINE, 84, 87}};
    Display display;
    display.tft.setTextColor(kInk, kShade);
    for (const Case& c : cases) {
        zt::clearFramebuffer(kPaper);
        display.tft.setTextDatum(c.datum);
        EXPECT_EQ(display.tft.drawString("A1", 100, 100, 2), 16);
        PixelMask box;
        box.addBox(c.left, c.top, c.left + 15, c.top + 15);
        EXPECT_TRUE(gfxtest::samePixels(gfxtest::pixelsNotOf(kPaper), box)) << "datum " << int(c.datum);
        // The box alone would look the same with the text misplaced inside it. Row 3, column 3 of
        // the cell is the tip of the font 2 'A', as drawn in kHandGlyphs, so it must be ink.
        EXPECT_EQ(zt::pixelAt(c.left + 3, c.top + 3), kInk) << "datum " << int(c.datum);
    }
}

TEST(TftDatums, CentreAndRightHelpersKeepTheDatum) {
    Display display;
    display.tft.setTextColor(kInk, kShade);
    // A datum that neither helper uses for its own placing, so a helper that forgot to restore it
    // would be noticed.
    display.tft.setTextDatum(BR_DATUM);
    display.tft.drawCentreString("A1", 100, 50, 2);
    display.tft.drawRightString("A1", 100, 150, 2);
    EXPECT_EQ(display.tft.getTextDatum(), BR_DATUM);
    PixelMask boxes;
    // Both helpers take y as the top of the text. Centred on x = 100, the 16-wide string covers 92
    // to 107; right-aligned, it covers 84 to 99.
    boxes.addBox(92, 50, 107, 65);
    boxes.addBox(84, 150, 99, 165);
    EXPECT_TRUE(gfxtest::samePixels(gfxtest::pixelsNotOf(kPaper), boxes));
}

TEST(TftDatums, PaddingBlanksTheRestOfTheWidth) {
    struct Case {
        uint8_t datum;
        int left;  // of the 40-wide padded box for text at x = 100
    };
    // The datum applies to the padded width, not to the 16 pixels of text: centred gives 100 - 20
    // = 80, right-aligned gives 100 - 40 = 60.
    const Case cases[] = {{TL_DATUM, 100}, {TC_DATUM, 80}, {TR_DATUM, 60}};
    Display display;
    display.tft.setTextColor(kInk, kShade);
    // Set once, the padding stays in force for all three strings.
    display.tft.setTextPadding(40);
    for (const Case& c : cases) {
        zt::clearFramebuffer(kPaper);
        display.tft.setTextDatum(c.datum);
        display.tft.drawString("A1", 100, 20, 2);
        PixelMask box;
        box.addBox(c.left, 20, c.left + 39, 35);
        EXPECT_TRUE(gfxtest::samePixels(gfxtest::pixelsNotOf(kPaper), box)) << "datum " << int(c.datum);
    }
}

TEST(TftText, NumbersAreDrawnAsTheirText) {
    Display display;
    display.tft.setTextColor(kInk, kShade);
    std::vector<uint16_t> expected;
    // The strings are drawn first to serve as the expected picture. The number calls then repeat
    // the same positions and fonts on a cleared panel.
    const int width = display.tft.drawString("-42", 10, 10, 4);
    display.tft.drawString("3.14", 10, 50, 4);
    display.tft.drawString("2.0000000", 10, 90, 2);
    expected = zt::panelSnapshot();
    zt::clearFramebuffer(kPaper);
    EXPECT_EQ(display.tft.drawNumber(-42, 10, 10, 4), width);
    display.tft.drawFloat(3.14159f, 2, 10, 50, 4);
    // Twelve decimals are asked for, but the expected string has seven, so the digit count is
    // capped there.
    display.tft.drawFloat(2.0f, 12, 10, 90, 2);
    EXPECT_TRUE(zt::panelEquals(expected));
}

TEST(TftText, PrintAdvancesWrapsAndStartsNewLines) {
    Display display;
    display.tft.setTextColor(kInk);
    display.tft.setCursor(0, 0, 2);
    // The newline returns x to 0 and moves y down by the font height of 16. The second 'A' then
    // advances x to 8.
    display.tft.print("A\nA");
    EXPECT_EQ(display.tft.getCursorX(), 8);
    EXPECT_EQ(display.tft.getCursorY(), 16);
    // Without a font argument the cursor keeps font 2. The 8-wide glyph would end at 323, past the
    // panel, so it wraps to x = 0 one line down, at y = 40 + 16, before it is drawn.
    display.tft.setCursor(315, 40);
    display.tft.print("A");
    EXPECT_EQ(display.tft.getCursorX(), 8);
    EXPECT_EQ(display.tft.getCursorY(), 56);
    display.tft.setTextWrap(false);
    display.tft.setCursor(315, 100);
    display.tft.print("A");
    // With wrapping off the cursor simply runs past the edge: 315 + 8.
    EXPECT_EQ(display.tft.getCursorX(), 323);
    display.tft.setTextSize(2);
    display.tft.setCursor(0, 0, 1);
    display.tft.printf("%d", 7);
    // A font 1 cell is 6 wide and the text size is 2, which gives 12.
    EXPECT_EQ(display.tft.getCursorX(), 12);
}

TEST(TftText, SizesAndFontNumbersAreClamped) {
    // No init is needed, because these setters and getters are tested without drawing anything.
    TFT_eSPI tft;
    tft.setTextSize(0);
    EXPECT_EQ(tft.textsize, 1);
    tft.setTextSize(9);
    EXPECT_EQ(tft.textsize, 7);
    // A number too high falls back to font 1, whereas 0 is kept as it is.
    tft.setTextFont(12);
    EXPECT_EQ(tft.getTextFont(), 1);
    tft.setTextFont(0);
    EXPECT_EQ(tft.getTextFont(), 0);
}

TEST(TftText, Utf8IsDecodedForTheClassicFont) {
    Display display;
    display.tft.setTextColor(kInk, kShade);
    // U+00B0 (two bytes) is one cell, code 176 of the table.
    EXPECT_EQ(display.tft.drawString("\xC2\xB0", 0, 0, 1), 6);
    // With decoding off, each of the two bytes is drawn as its own cell, 2 x 6 wide.
    display.tft.setAttribute(UTF8_SWITCH, false);
    EXPECT_EQ(display.tft.drawString("\xC2\xB0", 0, 0, 1), 12);
}

// A free font of two glyphs: 'a' a 2x3 block standing on the baseline, 'g' a
// 1x4 stroke reaching 2 below it.
uint8_t kTinyBitmap[] = {0xFC, 0xF0};
// The fields are bitmap offset, width, height, advance, and x and y offset from the baseline.
// Glyphs are found by code minus the first code, so the zero entries for 'b' to 'f' must stay to
// keep 'g' at index 6. Bits are packed without row padding: 0xFC holds the six pixels of 'a', 0xF0
// the four of 'g'.
GFXglyph kTinyGlyphs[] = {{0, 2, 3, 4, 1, -3}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0},
                          {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0},
                          {1, 1, 4, 3, 0, -2}};
// The 9 is the line height, which fontHeight returns below.
GFXfont kTiny = {kTinyBitmap, kTinyGlyphs, 'a', 'g', 9};

TEST(TftFreeFonts, PrintedOnTheBaselineAndPlacedByDatum) {
    Display display;
    display.tft.setTextColor(kInk);
    display.tft.setFreeFont(&kTiny);
    // For a free font the cursor's y is the baseline. 'a' starts 3 above it and fills rows 17 to
    // 19. Its advance of 4 puts 'g' at x = 14, in rows 18 to 21.
    display.tft.setCursor(10, 20);
    display.tft.print("ag");
    PixelMask printed;
    printed.addBox(11, 17, 12, 19);
    printed.addBox(14, 18, 14, 21);
    EXPECT_TRUE(gfxtest::samePixels(gfxtest::pixelsOf(kInk), printed));
    EXPECT_EQ(display.tft.getCursorX(), 17);
    EXPECT_EQ(display.tft.fontHeight(), 9);
    EXPECT_EQ(display.tft.textWidth("ag"), 7);

    // Top left: the tallest glyph's top on y. Ascent 3, descent 2.
    zt::clearFramebuffer(kPaper);
    display.tft.setTextDatum(TL_DATUM);
    display.tft.drawString("a", 50, 50);
    PixelMask top;
    top.addBox(51, 50, 52, 52);
    EXPECT_TRUE(gfxtest::samePixels(gfxtest::pixelsOf(kInk), top));
    zt::clearFramebuffer(kPaper);
    display.tft.setTextDatum(BL_DATUM);
    // The descent comes from the whole font, not from the string drawn. 'a' has nothing below the
    // baseline, yet the baseline is placed at 50 - 2 = 48 and the glyph fills rows 45 to 47.
    display.tft.drawString("a", 50, 50);
    PixelMask bottom;
    bottom.addBox(51, 45, 52, 47);
    EXPECT_TRUE(gfxtest::samePixels(gfxtest::pixelsOf(kInk), bottom));

    // Passing null returns to the built-in font, which is 8 tall.
    display.tft.setFreeFont(nullptr);
    EXPECT_EQ(display.tft.fontHeight(), 8);
}

}  // namespace
}  // namespace tfttest
