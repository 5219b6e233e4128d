// Sprites at each depth: what they store, what they push with and without a
// transparent colour, windows, other sprites, rotation, scrolling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "tft_fixture.h"

namespace tfttest {
namespace {

// A 4x3 sprite: left half kInk-ish, right half the key colour; pushed at (10, 20).
struct DepthCase {
    int8_t depth;
    uint32_t ink;       // drawing colour (an index at 4 bits)
    // An index at 4 bits and a bit value at 1 bit.
    uint32_t key;       // transparent colour
    uint16_t inkShown;  // what the panel shows for ink
    // What the panel shows for the key when the sprite is pushed without transparency.
    uint16_t keyShown;
};

// The colours at 8 bits are ones that come back unchanged: red goes from 0xF800 to 0xE0 and back.
// At 4 bits the sprite's initial palette must turn 2 into red and 9 into white, and at 1 bit a set
// bit shows white.
const DepthCase kDepths[] = {
    {16, kInk, TFT_TRANSPARENT, kInk, TFT_TRANSPARENT},
    {8, TFT_RED, TFT_TRANSPARENT, TFT_RED, TFT_TRANSPARENT},
    {4, 2, 9, TFT_RED, TFT_WHITE},
    {1, 1, 0, TFT_WHITE, TFT_BLACK},
};

// The key fills the whole sprite first; the ink then covers columns 0 and 1, which leaves six
// pixels of each.
void drawHalves(TFT_eSprite& sprite, const DepthCase& c) {
    sprite.fillSprite(c.key);
    sprite.fillRect(0, 0, 2, 3, c.ink);
}

TEST(TftSprites, EachDepthPushedWithAndWithoutTransparency) {
    for (const DepthCase& c : kDepths) {
        Display display;
        TFT_eSprite sprite(&display.tft);
        sprite.setColorDepth(c.depth);
        ASSERT_NE(sprite.createSprite(4, 3), nullptr);
        EXPECT_EQ(sprite.getColorDepth(), c.depth);
        drawHalves(sprite, c);
        sprite.pushSprite(10, 20);
        // The limits are exclusive: columns 10 and 11 by rows 20 to 22 make 6 pixels.
        EXPECT_EQ(zt::countColour(c.inkShown, 10, 20, 12, 23), 6) << int(c.depth);
        EXPECT_EQ(zt::countColour(c.keyShown, 12, 20, 14, 23), 6) << int(c.depth);
        // Pushed to a fresh place, where paper under the right half proves that the key pixels
        // were skipped.
        sprite.pushSprite(50, 20, static_cast<uint16_t>(c.key));
        EXPECT_EQ(zt::countColour(c.inkShown, 50, 20, 52, 23), 6) << int(c.depth);
        EXPECT_EQ(zt::countColour(kPaper, 52, 20, 54, 23), 6) << int(c.depth);
        // readPixel gives the colour shown and not the stored number: red at 4 bits, not 2.
        EXPECT_EQ(sprite.readPixel(0, 0), c.inkShown) << int(c.depth);
    }
}

TEST(TftSprites, MemoryLayoutOfEachDepth) {
    Display display;
    TFT_eSprite sprite(&display.tft);
    ASSERT_NE(sprite.createSprite(3, 2), nullptr);
    sprite.fillSprite(TFT_BLACK);
    sprite.drawPixel(1, 0, 0xF800);
    // 16 bits: byte-swapped, as the panel receives it.
    EXPECT_EQ(static_cast<uint16_t*>(sprite.getPointer())[1], 0x00F8);
    EXPECT_EQ(sprite.readPixelValue(1, 0), 0xF800);

    // The depth is changed on a sprite that already exists. Its size stays 3 by 2, but the pointer
    // is fetched again after each change because the buffer may be another one.
    sprite.setColorDepth(8);
    sprite.drawPixel(2, 1, TFT_BLUE);
    // One byte per pixel, so (2, 1) is byte 1 * 3 + 2 = 5.
    EXPECT_EQ(static_cast<uint8_t*>(sprite.getPointer())[5], 0x03);

    sprite.setColorDepth(4);
    sprite.drawPixel(0, 1, 7);
    sprite.drawPixel(1, 1, 12);
    const uint8_t* nibbles = static_cast<uint8_t*>(sprite.getPointer());
    // Three pixels of 4 bits need two bytes per row, and the left pixel of a pair takes the high
    // half: 7 and 12 give 0x7C.
    EXPECT_EQ(nibbles[2], 0x7C);  // second row starts on its own byte
    EXPECT_EQ(nibbles[0], 0x00);

    sprite.setColorDepth(1);
    sprite.drawPixel(2, 0, 1);
    sprite.drawPixel(0, 1, 1);
    const uint8_t* bits = static_cast<uint8_t*>(sprite.getPointer());
    // The leftmost pixel is the highest bit, so column 2 is 0x80 >> 2 = 0x20. Rows are padded to
    // whole bytes, which puts row 1 in bits[1].
    EXPECT_EQ(bits[0], 0x20);
    EXPECT_EQ(bits[1], 0x80);
}

TEST(TftSprites, FailedOrRepeatedCreation) {
    Display display;
    TFT_eSprite sprite(&display.tft);
    EXPECT_EQ(sprite.createSprite(0, 10), nullptr);
    EXPECT_EQ(sprite.createSprite(-5, 10), nullptr);
    EXPECT_FALSE(sprite.created());
    EXPECT_EQ(sprite.getPointer(), nullptr);
    // With no buffer, drawing and pushing must do nothing, as the untouched panel shows.
    sprite.fillSprite(kInk);
    sprite.pushSprite(0, 0);
    EXPECT_EQ(zt::countColour(kPaper), 320 * 240);
    void* first = sprite.createSprite(4, 4);
    ASSERT_NE(first, nullptr);
    // A second creation keeps the existing buffer and its size; deleteSprite has to come first to
    // get another size.
    EXPECT_EQ(sprite.createSprite(8, 8), first);
    EXPECT_EQ(sprite.width(), 4);
    sprite.deleteSprite();
    EXPECT_FALSE(sprite.created());
}

TEST(TftSprites, PaletteAndBitmapColours) {
    Display display;
    TFT_eSprite sprite(&display.tft);
    sprite.setColorDepth(4);
    sprite.createSprite(2, 1);
    sprite.setPaletteColor(3, kShade);
    sprite.drawPixel(0, 0, 3);
    sprite.drawPixel(1, 0, 0);
    EXPECT_EQ(sprite.getPaletteColor(3), kShade);
    sprite.pushSprite(0, 0);
    EXPECT_EQ(zt::pixelAt(0, 0), kShade);
    EXPECT_EQ(zt::pixelAt(1, 0), TFT_BLACK);

    TFT_eSprite mono(&display.tft);
    mono.setColorDepth(1);
    mono.createSprite(2, 1);
    mono.drawPixel(0, 0, TFT_WHITE);
    // Set after the pixel was drawn: the sprite holds only bits, and the two colours are applied
    // when it is pushed.
    mono.setBitmapColor(kInk, kShade);
    mono.pushSprite(0, 5);
    EXPECT_EQ(zt::pixelAt(0, 5), kInk);
    EXPECT_EQ(zt::pixelAt(1, 5), kShade);
}

TEST(TftSprites, TextAndShapesOnASpriteMatchThePanel) {
    Display display;
    display.tft.setTextColor(kInk, kShade);
    display.tft.drawString("Sprite 42", 0, 0, 4);
    display.tft.fillCircle(60, 60, 20, kInk);
    std::vector<uint16_t> onPanel(static_cast<size_t>(120 * 90));
    display.tft.readRect(0, 0, 120, 90, onPanel.data());

    // Wipes the first drawing, so the second read can find only what the sprite brought.
    zt::clearFramebuffer(kPaper);
    TFT_eSprite sprite(&display.tft);
    sprite.createSprite(120, 90);
    // The sprite needs the panel's background, since the comparison includes the pixels around the
    // text and the circle.
    sprite.fillSprite(kPaper);
    sprite.setTextColor(kInk, kShade);
    sprite.drawString("Sprite 42", 0, 0, 4);
    sprite.fillCircle(60, 60, 20, kInk);
    sprite.pushSprite(100, 100);
    std::vector<uint16_t> pushed(onPanel.size());
    display.tft.readRect(100, 100, 120, 90, pushed.data());
    EXPECT_EQ(pushed, onPanel);
}

// Panel-wide sprites go out as one run when they fit; the rows must land the same either way.
TEST(TftSprites, PanelWideSpritesLandRowByRow) {
    Display display;
    TFT_eSprite sprite(&display.tft);
    ASSERT_NE(sprite.createSprite(320, 30), nullptr);
    // Each row gets its own colour: red is the row number and blue is 1. Row 29 gives 0xE801,
    // which still fits in 16 bits, so a row that lands in the wrong place is noticed.
    for (int row = 0; row < 30; ++row) sprite.drawFastHLine(0, row, 320, static_cast<uint32_t>(0x0800 * row + 1));
    // 210 ends exactly on the last panel row, 230 is cut at the bottom and -10 at the top.
    for (const int y : {0, 100, 210, 230, -10}) {
        zt::clearFramebuffer(kPaper);
        sprite.pushSprite(0, y);
        for (int row = 0; row < 30; ++row) {
            if (y + row < 0 || y + row >= 240) continue;
            ASSERT_EQ(zt::countColour(static_cast<uint16_t>(0x0800 * row + 1), 0, y + row, 320, y + row + 1), 320)
                << "y " << y << " row " << row;
        }
        // At y = 230 this is 240 - 230 = 10 rows, and at y = -10 it is 20 - 0 = 20. The paper
        // count then shows that nothing was drawn outside them.
        const int visible = std::min(240, y + 30) - std::max(0, y);
        EXPECT_EQ(zt::countColour(kPaper), 320 * (240 - visible)) << "y " << y;
    }
}

TEST(TftSprites, WindowedPushAndPushToSprite) {
    Display display;
    TFT_eSprite sprite(&display.tft);
    sprite.createSprite(10, 10);
    sprite.fillSprite(kShade);
    sprite.fillRect(2, 3, 4, 2, kInk);
    // The window is exactly the ink rectangle, so 4 * 2 = 8 ink pixels must arrive at (50, 60).
    // Equal counts for the panel and for the target show that none went elsewhere.
    EXPECT_TRUE(sprite.pushSprite(50, 60, 2, 3, 4, 2));
    EXPECT_EQ(zt::countColour(kInk), 8);
    EXPECT_EQ(zt::countColour(kInk, 50, 60, 54, 62), 8);
    // The window starts at (20, 20), beyond the 10 by 10 sprite, so there is nothing to push.
    EXPECT_FALSE(sprite.pushSprite(0, 0, 20, 20, 4, 4));

    TFT_eSprite back(&display.tft);
    back.setColorDepth(8);
    back.createSprite(20, 20);
    back.fillSprite(TFT_BLUE);
    EXPECT_TRUE(sprite.pushToSprite(&back, 5, 5, kShade));
    // The target stores 8 bits, so the expected colour takes the same trip through color16to8 and
    // back.
    EXPECT_EQ(back.readPixel(5 + 2, 5 + 3), back.color8to16(back.color16to8(kInk)));
    EXPECT_EQ(back.readPixel(5, 5), TFT_BLUE);
    // Without a key the shade is copied too and replaces the blue that the first push left in
    // place.
    EXPECT_TRUE(sprite.pushToSprite(&back, 5, 5));
    EXPECT_EQ(back.readPixel(5, 5), back.color8to16(back.color16to8(kShade)));
}

// A 3x2 sprite turned about its pivot (0, 0) onto the panel's pivot (100, 100).
TEST(TftSprites, RotatedPushesTurnAboutThePivots) {
    struct Case {
        int16_t angle;
        int dx, dy;  // where sprite pixel (2, 1) lands, from the pivot
    };
    // Angles turn clockwise on a panel whose y grows downwards: a quarter turn takes (x, y) to
    // (-y, x), so (2, 1) becomes (-1, 2).
    const Case cases[] = {{0, 2, 1}, {90, -1, 2}, {180, -2, -1}, {270, 1, -2}};
    for (const Case& c : cases) {
        Display display;
        TFT_eSprite sprite(&display.tft);
        sprite.createSprite(3, 2);
        sprite.fillSprite(kShade);
        sprite.drawPixel(2, 1, kInk);
        sprite.setPivot(0, 0);
        display.tft.setPivot(100, 100);
        EXPECT_TRUE(sprite.pushRotated(c.angle));
        EXPECT_EQ(zt::countColour(kInk), 1) << c.angle;
        EXPECT_EQ(zt::pixelAt(100 + c.dx, 100 + c.dy), kInk) << c.angle;
        // Six pixels less the ink one; any other number would mean a hole or a doubled pixel in
        // the turned sprite.
        EXPECT_EQ(zt::countColour(kShade), 5) << c.angle;
        zt::clearFramebuffer(kPaper);
        sprite.pushRotated(c.angle, kShade);
        EXPECT_EQ(zt::countColour(kShade), 0) << c.angle;
    }
}

TEST(TftSprites, ScrollMovesTheRectangleAndFillsWhatItUncovers) {
    Display display;
    TFT_eSprite sprite(&display.tft);
    sprite.setColorDepth(8);
    sprite.createSprite(6, 4);
    sprite.fillSprite(TFT_BLACK);
    sprite.drawPixel(1, 1, TFT_RED);
    sprite.setScrollRect(0, 0, 6, 4, TFT_BLUE);
    // Content moves 2 right and 1 down, so the red pixel goes from (1, 1) to (3, 2). Columns 0 and
    // 1 and row 0 are uncovered and turn blue, while (5, 3) receives the black of (3, 2).
    sprite.scroll(2, 1);
    EXPECT_EQ(sprite.readPixel(3, 2), TFT_RED);
    EXPECT_EQ(sprite.readPixel(1, 1), TFT_BLUE);
    EXPECT_EQ(sprite.readPixel(5, 0), TFT_BLUE);
    EXPECT_EQ(sprite.readPixel(5, 3), TFT_BLACK);
}

}  // namespace
}  // namespace tfttest
