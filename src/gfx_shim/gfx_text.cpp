// Text on Arduino_GFX: the cursor, glyphs of both kinds of font, and text bounds.
#include <algorithm>
#include <climits>

#include "Arduino_GFX.h"
#include "glcdfont.h"

namespace {
// Lays text out byte by byte and draws the glyphs, with a null font_ meaning the classic
// fixed-cell font. advance is the layout step shared by drawing and measuring: write gives it the
// stored cursor, getTextBounds its own copies of x and y, so both wrap and step alike and
// measuring leaves the cursor alone. Sums are made in 32 bits and narrowed to the 16-bit cursor.
constexpr int32_t kClassicWidth = 6;
constexpr int32_t kClassicHeight = 8;
// A classic glyph takes five consecutive bytes of kGlcdFont, so character 65 starts at byte 325;
// the sixth column of the cell is not in the table.
constexpr int kClassicColumns = 5;

int16_t wrap16(int32_t value) { return static_cast<int16_t>(value); }
}  // namespace

void Arduino_GFX::setTextSize(uint8_t sizeX, uint8_t sizeY, uint8_t pixelMargin) {
    textSizeX_ = sizeX;
    textSizeY_ = sizeY;
    textMargin_ = pixelMargin;
}

drawcore::GlyphScale Arduino_GFX::glyphScale() const { return {textSizeX_, textSizeY_, textMargin_}; }

void Arduino_GFX::newLine(int16_t& x, int16_t& y) const {
    const int32_t lineHeight = font_ ? font_->yAdvance : kClassicHeight;
    // A new line starts at x 0, not at the x where the text began. With the classic font at size
    // 2, y 10 becomes 26.
    x = 0;
    y = wrap16(y + lineHeight * textSizeY_);
}

// Returns with the cursor still on the character when it has a glyph; the caller steps on.
bool Arduino_GFX::advanceClassic(uint8_t c, int16_t& x, int16_t& y) const {
    // A carriage return moves nothing, so "\r\n" acts as one line break.
    if (c == '\r') return false;
    if (c == '\n') {
        newLine(x, y);
        return false;
    }
    // The whole cell must fit: at size 2 and width 240, a character at x 228 ends exactly at 240
    // and stays, while one at 229 wraps.
    if (wrap_ && x + kClassicWidth * textSizeX_ > width_) newLine(x, y);
    return true;
}

bool Arduino_GFX::advanceGfx(uint8_t c, int16_t& x, int16_t& y) const {
    if (c == '\r') return false;
    if (c == '\n') {
        newLine(x, y);
        return false;
    }
    const GFXglyph* glyph = drawcore::glyphOf(*font_, c);
    // A character the font lacks takes no space at all, as the caller then skips the step.
    if (!glyph) return false;
    const bool visible = glyph->width > 0 && glyph->height > 0;
    // The test uses the inked right edge rather than xAdvance, and a glyph without ink, such as a
    // space, does not wrap.
    if (visible && wrap_ && x + textSizeX_ * (glyph->xOffset + glyph->width) > width_) newLine(x, y);
    return true;
}

bool Arduino_GFX::advance(uint8_t c, int16_t& x, int16_t& y, int16_t& glyphX, int16_t& glyphY) const {
    if (!(font_ ? advanceGfx(c, x, y) : advanceClassic(c, x, y))) return false;
    // The glyph's place is taken after any wrap and before the step, so the caller gets both it
    // and the next cursor position.
    glyphX = x;
    glyphY = y;
    // The glyph can be dereferenced unchecked because advanceGfx has already returned false for a
    // missing one.
    const int32_t step = font_ ? drawcore::glyphOf(*font_, c)->xAdvance : kClassicWidth;
    x = wrap16(x + step * textSizeX_);
    return true;
}

void Arduino_GFX::drawChar(int16_t x, int16_t y, unsigned char c, uint16_t colour, uint16_t background) {
    paint([&](drawcore::Surface& s) {
        if (!font_) {
            // Equal colours make the last argument false, which is how a caller asks for no
            // background; the other font's branch passes no background at all.
            drawcore::classicGlyph(s, x, y, &zepa::kGlcdFont[c * kClassicColumns], glyphScale(), colour, background,
                                   background != colour);
        } else if (const GFXglyph* glyph = drawcore::glyphOf(*font_, c)) {
            drawcore::gfxGlyph(s, x, y, *font_, *glyph, glyphScale(), colour);
        }
    });
}

size_t Arduino_GFX::write(uint8_t c) {
    int16_t glyphX = 0;
    int16_t glyphY = 0;
    if (advance(c, cursorX_, cursorY_, glyphX, glyphY)) drawChar(glyphX, glyphY, c, textColour_, textBackground_);
    // The byte counts as written even when it draws nothing, such as a line break.
    return 1;
}

namespace {

// Starts inverted, with right below left, so getTextBounds can tell that nothing was added.
struct Bounds {
    int32_t left = INT32_MAX;
    int32_t top = INT32_MAX;
    int32_t right = INT32_MIN;
    int32_t bottom = INT32_MIN;

    void add(int32_t x, int32_t y, int32_t w, int32_t h) {
        if (w <= 0 || h <= 0) return;
        left = std::min(left, x);
        top = std::min(top, y);
        // Edges are inclusive: x 10 and w 6 give right 15, and getTextBounds adds the 1 back to
        // return width 6.
        right = std::max(right, x + w - 1);
        bottom = std::max(bottom, y + h - 1);
    }
};

}  // namespace

void Arduino_GFX::getTextBounds(const char* text, int16_t x, int16_t y, int16_t* x1, int16_t* y1, uint16_t* w,
                                uint16_t* h) {
    // advance moves x and y as a cursor, so the originals are kept for the case where nothing has
    // bounds.
    const int16_t startX = x;
    const int16_t startY = y;
    Bounds bounds;
    for (const char* p = text ? text : ""; *p; ++p) {
        const auto c = static_cast<uint8_t>(*p);
        int16_t glyphX = 0;
        int16_t glyphY = 0;
        if (!advance(c, x, y, glyphX, glyphY)) continue;
        if (!font_) {
            // Whole cells count here, so a trailing space widens classic text, while a zero-sized
            // glyph of the other font adds nothing.
            bounds.add(glyphX, glyphY, kClassicWidth * textSizeX_, kClassicHeight * textSizeY_);
            continue;
        }
        const GFXglyph& glyph = *drawcore::glyphOf(*font_, c);
        bounds.add(glyphX + glyph.xOffset * textSizeX_, glyphY + glyph.yOffset * textSizeY_, glyph.width * textSizeX_,
                   glyph.height * textSizeY_);
    }
    const bool any = bounds.right >= bounds.left;
    if (x1) *x1 = any ? wrap16(bounds.left) : startX;
    if (y1) *y1 = any ? wrap16(bounds.top) : startY;
    if (w) *w = any ? static_cast<uint16_t>(bounds.right - bounds.left + 1) : 0;
    if (h) *h = any ? static_cast<uint16_t>(bounds.bottom - bounds.top + 1) : 0;
}
