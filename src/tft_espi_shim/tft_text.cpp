// Text: fonts 1 (the classic 5x7 font in 6x8 cells), 2, 4, 6, 7 and 8 (cells
// of the font's height with their top left at the cursor) and GFX free fonts
// (the cursor on the baseline); printing at the cursor and strings placed by datum.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "TFT_eSPI.h"
#include "draw_glyphs.h"
#include "draw_masks.h"
#include "glcdfont.h"
#include "tft_fonts.h"

namespace {

constexpr int32_t kClassicWidth = 6;
constexpr int32_t kClassicHeight = 8;
// Rows from the top of the cell to the baseline, unscaled; textBox uses it for the baseline
// datums.
constexpr int32_t kClassicBaseline = 7;
// Also the bytes per glyph in the table, one for each column. The sixth column of the cell is the
// gap to the next character.
constexpr int kClassicColumns = 5;
constexpr uint8_t kMaxTextSize = 7;
constexpr uint8_t kMaxDecimals = 7;
constexpr uint8_t kLastFont = 8;
// The classic font's table repeats a glyph at 176; without the code page 437
// switch, codes from there on show the glyph one place further.
constexpr uint16_t kCp437Shift = 176;
constexpr uint16_t kReplacement = 0xFFFD;

// UTF-8 bytes after the first have the form 10xxxxxx.
bool continuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// Which column (left, centre, right) and which row (top, middle, bottom, baseline) a datum names.
int datumColumn(uint8_t datum) { return datum <= BR_DATUM ? datum % 3 : (datum - L_BASELINE) % 3; }
// The first nine datums count through a 3 x 3 grid row by row: 5 is row 1, column 2, the middle
// right. The baseline datums follow as a fourth row.
int datumRow(uint8_t datum) { return datum <= BR_DATUM ? datum / 3 : 3; }

}  // namespace

void TFT_eSPI::setCursor(int16_t x, int16_t y) {
    cursor_x = x;
    cursor_y = y;
}

void TFT_eSPI::setCursor(int16_t x, int16_t y, uint8_t font) {
    setTextFont(font);
    setCursor(x, y);
}

// Equal text and background colours mean that no background is drawn, which is what the glyph
// functions test for.
void TFT_eSPI::setTextColor(uint16_t color) { textcolor = textbgcolor = color; }

void TFT_eSPI::setTextColor(uint16_t fgcolor, uint16_t bgcolor, bool) {
    textcolor = fgcolor;
    textbgcolor = bgcolor;
}

// A size of 0 would make every character vanish, so it becomes 1.
void TFT_eSPI::setTextSize(uint8_t size) { textsize = std::clamp<uint8_t>(size, 1, kMaxTextSize); }

void TFT_eSPI::setTextWrap(bool wrapX, bool wrapY) {
    _textwrapX = wrapX;
    _textwrapY = wrapY;
}

void TFT_eSPI::setTextFont(uint8_t font) {
    textfont = font > kLastFont ? 1 : font;
    // A numbered font and a free font exclude each other, so choosing one here drops the free
    // font.
    gfxFont = nullptr;
}

void TFT_eSPI::setFreeFont(const GFXfont* f) {
    // Free fonts go under number 1, so a null f brings back the classic font.
    textfont = 1;
    gfxFont = f;
}

// One bit per compiled-in font: bit n for font n, bit 15 for the free fonts.
uint16_t TFT_eSPI::fontsLoaded() const {
    return (1u << 1) | (1u << 2) | (1u << 4) | (1u << 6) | (1u << 7) | (1u << 8) | (1u << 15);
}

void TFT_eSPI::setAttribute(uint8_t id, uint8_t a) {
    switch (id) {
        case CP437_SWITCH: _cp437 = a; break;
        case UTF8_SWITCH:
            _utf8 = a;
            // A half-received character is dropped, so that its bytes can't mix with text sent
            // after the switch.
            _decoderBytes = 0;
            break;
        case PSRAM_ENABLE: _psram = a; break;
        default: break;
    }
}

uint8_t TFT_eSPI::getAttribute(uint8_t id) const {
    switch (id) {
        case CP437_SWITCH: return _cp437;
        case UTF8_SWITCH: return _utf8;
        case PSRAM_ENABLE: return _psram;
        default: return 0;
    }
}

// remaining counts the bytes from the first one on, including it. A broken or cut-off sequence
// returns its first byte as a code and moves index by just one, so the bytes after it are decoded
// by themselves.
uint16_t TFT_eSPI::decodeUTF8(uint8_t* buf, uint16_t* index, uint16_t remaining) {
    const uint8_t lead = buf[(*index)++];
    if (!_utf8 || lead < 0x80) return lead;
    const int extra = (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : 0;
    if (extra == 0 || remaining <= extra) return lead;
    // Keeps the payload bits of the first byte: 5, 4 or 3 of them for 1, 2 or 3 further bytes. For
    // C3 A9 this gives 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
    uint32_t code = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (!continuation(buf[*index + k])) return lead;
        code = (code << 6) | (buf[*index + k] & 0x3F);
    }
    *index = static_cast<uint16_t>(*index + extra);
    // Codes are 16 bits wide here, so characters beyond that range become the replacement
    // character instead of being cut down to a wrong one.
    return code > 0xFFFF ? kReplacement : static_cast<uint16_t>(code);
}

// Byte by byte: 0 while a character is incomplete.
uint16_t TFT_eSPI::decodeUTF8(uint8_t c) {
    if (!_utf8) return c;
    if (_decoderBytes > 0) {
        if (!continuation(c)) {
            _decoderBytes = 0;
            // The sequence broke off, so its start is forgotten and c begins afresh. With
            // _decoderBytes at 0 the call can't come back to this line.
            return decodeUTF8(c);
        }
        // The euro sign arrives as E2, 82, AC: the buffer goes from 2 to 130 to 8364, which is
        // 0x20AC, and the first two bytes return 0.
        _decoderBuffer = (_decoderBuffer << 6) | (c & 0x3F);
        if (--_decoderBytes > 0) return 0;
        return _decoderBuffer > 0xFFFF ? kReplacement : static_cast<uint16_t>(_decoderBuffer);
    }
    const int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 0;
    // Plain ASCII, and bytes that can't start a character, stand for themselves.
    if (c < 0x80 || extra == 0) return c;
    _decoderBytes = static_cast<uint8_t>(extra);
    _decoderBuffer = c & (0x3F >> extra);
    return 0;
}

int16_t TFT_eSPI::glyphAdvance(uint16_t code, uint8_t font) const {
    if (usesFreeFont(font)) {
        const GFXglyph* glyph = code <= 0xFF ? drawcore::glyphOf(*gfxFont, static_cast<uint8_t>(code)) : nullptr;
        // Characters the free font lacks take no room.
        return static_cast<int16_t>(glyph ? glyph->xAdvance * textsize : 0);
    }
    if (font <= 1) return static_cast<int16_t>(kClassicWidth * textsize);
    const tftfonts::BuiltinFont* builtin = tftfonts::builtinFont(font);
    if (!builtin) return 0;
    const bool inRange = code >= tftfonts::kFirstCode && code <= tftfonts::kLastCode;
    // Codes outside the table borrow the width of the space, which keeps the index within it.
    const uint16_t shown = inRange ? code : ' ';
    return static_cast<int16_t>(builtin->glyphs[shown - tftfonts::kFirstCode].width * textsize);
}

void TFT_eSPI::freeGlyph(int32_t x, int32_t y, uint16_t c, uint32_t color, uint8_t size) {
    // Needs gfxFont to be set, which callers check. A missing glyph draws nothing, and there is no
    // background colour to pass on.
    const GFXglyph* glyph = c <= 0xFF ? drawcore::glyphOf(*gfxFont, static_cast<uint8_t>(c)) : nullptr;
    if (!glyph) return;
    paint([&](drawcore::Surface& s) {
        drawcore::gfxGlyph(s, x, y, *gfxFont, *glyph, {size, size, 0}, storedValue(color));
    });
}

void TFT_eSPI::classicGlyph(int32_t x, int32_t y, uint16_t c, uint32_t color, uint32_t bg, uint8_t size) {
    if (c > 0xFF) return;
    // Code 200 shows entry 201, while 175 stays. 255 is left alone because one further would be
    // past the table's 256 glyphs.
    const uint16_t code = !_cp437 && c >= kCp437Shift && c < 0xFF ? c + 1 : c;
    paint([&](drawcore::Surface& s) {
        drawcore::classicGlyph(s, x, y, &zepa::kGlcdFont[code * kClassicColumns], {size, size, 0}, storedValue(color),
                               storedValue(bg), bg != color);
    });
}

void TFT_eSPI::drawChar(int32_t x, int32_t y, uint16_t c, uint32_t color, uint32_t bg, uint8_t size) {
    // This form has no font number: a free font is used whenever one is set, otherwise the classic
    // one, even if textfont names another.
    if (gfxFont) {
        freeGlyph(x, y, c, color, size);
    } else {
        classicGlyph(x, y, c, color, bg, size);
    }
}

// Returns how far to move right for the next character; 0 means that nothing was drawn.
int16_t TFT_eSPI::drawChar(uint16_t uniCode, int32_t x, int32_t y, uint8_t font) {
    if (usesFreeFont(font)) {
        freeGlyph(x, y, uniCode, textcolor, textsize);
        return glyphAdvance(uniCode, font);
    }
    if (font <= 1) {
        if (uniCode > 0xFF) return 0;
        classicGlyph(x, y, uniCode, textcolor, textbgcolor, textsize);
        return glyphAdvance(uniCode, font);
    }
    const tftfonts::BuiltinFont* builtin = tftfonts::builtinFont(font);
    std::array<uint8_t, tftfonts::kMaxWidth * tftfonts::kMaxHeight> mask;
    // The code has to pass this test before the width is looked up, as it then serves as an index.
    // The mask is sized for the largest glyph, so no memory is allocated.
    if (!builtin || !tftfonts::decodeGlyph(*builtin, uniCode, mask.data())) return 0;
    const int32_t width = builtin->glyphs[uniCode - tftfonts::kFirstCode].width;
    paint([&](drawcore::Surface& s) {
        drawcore::maskGlyph(s, x, y, mask.data(), width, builtin->height, {textsize, textsize, 0},
                            storedValue(textcolor), storedValue(textbgcolor), textcolor != textbgcolor);
    });
    return static_cast<int16_t>(width * textsize);
}

void TFT_eSPI::newLine() {
    cursor_x = 0;
    cursor_y += fontHeight(textfont);
}

size_t TFT_eSPI::write(uint8_t c) {
    const uint16_t code = decodeUTF8(c);
    // 0 means that more bytes of the character are to come, unless the byte itself was 0. Either
    // way the byte counts as taken.
    if (code == 0 && c != 0) return 1;
    return writeCode(code);
}

size_t TFT_eSPI::writeCode(uint16_t code) {
    // Ignored because a newline already goes back to the left edge; "\r\n" therefore moves down
    // just once.
    if (code == '\r') return 1;
    if (code == '\n') {
        newLine();
    } else if (usesFreeFont(textfont)) {
        const GFXglyph* glyph = code <= 0xFF ? drawcore::glyphOf(*gfxFont, static_cast<uint8_t>(code)) : nullptr;
        if (!glyph) return 1;
        const bool visible = glyph->width > 0 && glyph->height > 0;
        // Free glyphs wrap by their visible right edge, not their advance, so a space never starts
        // a new line. A glyph that ends exactly at _width still fits.
        if (visible && _textwrapX && cursor_x + textsize * (glyph->xOffset + glyph->width) > _width) newLine();
        // The cursor is read after newLine may have moved it, so the character that didn't fit
        // opens the next line.
        drawChar(code, cursor_x, cursor_y, textfont);
        cursor_x += glyph->xAdvance * textsize;
    } else {
        const bool builtin = textfont > 1;
        const bool drawable = builtin ? code >= tftfonts::kFirstCode && code <= tftfonts::kLastCode : code <= 0xFF;
        if (!drawable) return 1;
        // Here the whole cell counts: on a width of 128 a 6 pixel cell at 122 stays and one at 123
        // wraps.
        if (_textwrapX && cursor_x + glyphAdvance(code, textfont) > _width) newLine();
        cursor_x += drawChar(code, cursor_x, cursor_y, textfont);
    }
    // Tested after drawing, so the jump to the top applies from the next character on.
    if (_textwrapY && cursor_y >= _height) cursor_y = 0;
    return 1;
}

int16_t TFT_eSPI::textWidth(const char* string, uint8_t font) {
    if (!string) return 0;
    // decodeUTF8 wants a writable pointer but only reads from it, so the text stays unchanged.
    auto* bytes = reinterpret_cast<uint8_t*>(const_cast<char*>(string));
    // The index has 16 bits, so longer text is measured up to 65535 bytes; without the limit the
    // loop could never end.
    const auto length = static_cast<uint16_t>(std::min<size_t>(std::strlen(string), UINT16_MAX));
    int32_t width = 0;
    uint16_t index = 0;
    while (index < length) width += glyphAdvance(decodeUTF8(bytes, &index, static_cast<uint16_t>(length - index)), font);
    return static_cast<int16_t>(width);
}

int16_t TFT_eSPI::fontHeight(int16_t font) {
    if (font == 1 && gfxFont) return static_cast<int16_t>(gfxFont->yAdvance * textsize);
    if (font == 0 || font == 1) return static_cast<int16_t>(kClassicHeight * textsize);
    // The number is signed and wider than a font number, so it is checked before the lookup.
    // Unknown fonts have height 0.
    const tftfonts::BuiltinFont* builtin = font > 0 && font <= kLastFont ? tftfonts::builtinFont(font) : nullptr;
    return builtin ? static_cast<int16_t>(builtin->height * textsize) : 0;
}

// How far the free font's glyphs reach above and below the baseline, unscaled.
void TFT_eSPI::freeFontExtent(int16_t& ascent, int16_t& descent) const {
    // Starting from 0 keeps the baseline within the extent. The whole font is measured, not the
    // string, so strings with different letters line up at the same datum.
    ascent = descent = 0;
    // The counter is wider than the font's codes so that it can pass the last one and end the
    // loop.
    for (uint32_t code = gfxFont->first; code <= gfxFont->last && gfxFont->glyph; ++code) {
        const GFXglyph& g = gfxFont->glyph[code - gfxFont->first];
        // yOffset is negative above the baseline: -12 with a height of 15 means 12 above and 3
        // below.
        ascent = std::max<int16_t>(ascent, static_cast<int16_t>(-g.yOffset));
        descent = std::max<int16_t>(descent, static_cast<int16_t>(g.yOffset + g.height));
    }
}

// Moves (x, y) from the datum's point to where drawing starts (the cell's top
// left, or the first baseline point for a free font) and gives the box's size.
void TFT_eSPI::textBox(const char* string, uint8_t font, int32_t& x, int32_t& y, int16_t& width, int16_t& height) {
    width = textWidth(string, font);
    const int column = datumColumn(textdatum);
    // A width of 61 moves the start left by 30 for a centred datum and by 61 for a right one.
    x -= column == 1 ? width / 2 : column == 2 ? width : 0;
    const int row = datumRow(textdatum);
    if (usesFreeFont(font)) {
        int16_t ascent = 0;
        int16_t descent = 0;
        freeFontExtent(ascent, descent);
        ascent = static_cast<int16_t>(ascent * textsize);
        descent = static_cast<int16_t>(descent * textsize);
        height = static_cast<int16_t>(ascent + descent);
        // In datum row order: top, middle, bottom, baseline. With 12 above, 3 below and y = 100,
        // the baseline goes to 112, 104, 97 or 100.
        const int32_t shift[] = {ascent, (ascent - descent) / 2, -descent, 0};
        y += shift[row];
        return;
    }
    height = fontHeight(font);
    const tftfonts::BuiltinFont* builtin = tftfonts::builtinFont(font);
    const int32_t baseline = (builtin ? builtin->baseline : kClassicBaseline) * textsize;
    // Cells are drawn from their top, so y moves up instead. The classic font at size 2 gives 0,
    // 8, 16 and 14.
    const int32_t shift[] = {0, height / 2, height, baseline};
    y -= shift[row];
}

int16_t TFT_eSPI::drawString(const char* string, int32_t x, int32_t y, uint8_t font) {
    if (!string) return 0;
    int16_t width = 0;
    int16_t height = 0;
    // Changes x and y to the drawing start, so from here on they no longer hold the datum's point.
    textBox(string, font, x, y, width, height);
    // Shorter text is widened to padX with the background colour, which wipes what a longer string
    // left there before.
    if (padX > width) {
        const int column = datumColumn(textdatum);
        const int32_t spare = padX - width;
        // The spare room goes where the datum leaves it: with padX = 100 and a width of 61,
        // centred text gets 19 pixels before and 20 after.
        const int32_t before = column == 1 ? spare / 2 : column == 2 ? spare : 0;
        int16_t ascent = 0;
        int16_t descent = 0;
        if (usesFreeFont(font)) freeFontExtent(ascent, descent);
        // For a free font y is now the baseline, so the bars start the font's ascent higher.
        const int32_t top = usesFreeFont(font) ? y - ascent * textsize : y;
        // The bars come before the characters, so that a glyph reaching over its box isn't cut off
        // by them.
        fillRect(x - before, top, before, height, textbgcolor);
        fillRect(x + width, top, spare - before, height, textbgcolor);
    }
    auto* bytes = reinterpret_cast<uint8_t*>(const_cast<char*>(string));
    const auto length = static_cast<uint16_t>(std::min<size_t>(std::strlen(string), UINT16_MAX));
    uint16_t index = 0;
    while (index < length) {
        const uint16_t code = decodeUTF8(bytes, &index, static_cast<uint16_t>(length - index));
        // Moves by what was really drawn. The text cursor and wrapping play no part here.
        x += drawChar(code, x, y, font);
    }
    return width;
}

int16_t TFT_eSPI::drawStringWithDatum(uint8_t datum, const char* string, int32_t x, int32_t y, uint8_t font) {
    const uint8_t saved = textdatum;
    // drawString reads the datum from the member, so it is exchanged for the call and put back
    // before returning.
    textdatum = datum;
    const int16_t width = drawString(string, x, y, font);
    textdatum = saved;
    return width;
}

int16_t TFT_eSPI::drawCentreString(const char* string, int32_t x, int32_t y, uint8_t font) {
    return drawStringWithDatum(TC_DATUM, string, x, y, font);
}

int16_t TFT_eSPI::drawRightString(const char* string, int32_t x, int32_t y, uint8_t font) {
    return drawStringWithDatum(TR_DATUM, string, x, y, font);
}

int16_t TFT_eSPI::drawNumber(long intNumber, int32_t x, int32_t y, uint8_t font) {
    // Enough for a 64-bit long: 19 digits, a sign and the end mark make 21.
    char text[24];
    std::snprintf(text, sizeof text, "%ld", intNumber);
    return drawString(text, x, y, font);
}

int16_t TFT_eSPI::drawFloat(float floatNumber, uint8_t decimal, int32_t x, int32_t y, uint8_t font) {
    char text[64];
    // The largest float has 39 digits before the point; with sign, point, 7 decimals and end mark
    // that is 49, within the buffer.
    std::snprintf(text, sizeof text, "%.*f", std::min(decimal, kMaxDecimals), static_cast<double>(floatNumber));
    return drawString(text, x, y, font);
}
