// Sprites: the picture's memory, its depths and palette, and pushing it to a
// display or another sprite. Below 16 bits the drawing core draws one stored
// value per pixel into a working array; the packed picture is made from it
// when the sketch asks for its memory.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "TFT_eSPI.h"
#include "draw_pixels.h"
#include "draw_swap.h"

namespace {

// The palette 4-bit sprites start with: the resistor colour code, then six more.
constexpr uint16_t kDefaultPalette[16] = {TFT_BLACK,    TFT_BROWN, TFT_RED,     TFT_ORANGE,   TFT_YELLOW,
                                          TFT_GREEN,    TFT_BLUE,  TFT_PURPLE,  TFT_DARKGREY, TFT_WHITE,
                                          TFT_CYAN,     TFT_MAGENTA, TFT_MAROON, TFT_DARKGREEN, TFT_NAVY,
                                          TFT_PINK};
// Wider than any 16-bit colour, so it can't be mistaken for one; pushRotated compares the full 32
// bits with it before storedValue narrows the argument.
constexpr uint32_t kNoTransparency = 0x00FFFFFF;
constexpr float kRadians = 3.14159265358979f / 180.0f;

}  // namespace

// tft may be null: the pushes that go to it check first, and pushToSprite does without it. The
// base starts with a 0 x 0 panel because the size is known only in createSprite.
TFT_eSprite::TFT_eSprite(TFT_eSPI* tft) : TFT_eSPI(0, 0, TFT_eSPI_Panel{"sprite", 0, 0, -1, 0}), _tft(tft) {
    // Makes the shared drawing code pass colours through storedValue. That is needed even at 16
    // bits, where the sprite keeps each colour with its bytes exchanged.
    _storesColours = false;
    std::copy(std::begin(kDefaultPalette), std::end(kDefaultPalette), _palette);
}

TFT_eSprite::~TFT_eSprite() { deleteSprite(); }

// Bytes of one packed row.
int32_t TFT_eSprite::storedWidth() const { return (_iwidth * _bpp + 7) / 8; }

// An existing sprite is returned as it is, even if another size is asked for; deleteSprite has to
// come first. The third argument is ignored. On failure the result is null and _created stays
// false.
void* TFT_eSprite::createSprite(int16_t width, int16_t height, uint8_t) {
    if (_created) return getPointer();
    if (width <= 0 || height <= 0) return nullptr;
    _iwidth = width;
    _iheight = height;
    // storedWidth reads _iwidth, so the size has to be set before this line. Rows are padded to
    // whole bytes: 10 pixels at 1 bit take (10 + 7) / 8 = 2 bytes.
    _img = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(storedWidth()) * height, 1));
    if (!_img) return nullptr;
    if (_bpp < 16) {
        try {
            _values.assign(static_cast<size_t>(width) * height, 0);
        } catch (const std::bad_alloc&) {
            // Without its working array a narrow sprite can't be drawn on, so the packed memory is
            // given back too and no half-made sprite remains.
            std::free(_img);
            _img = nullptr;
            return nullptr;
        }
    }
    _width = width;
    _height = height;
    _created = true;
    // Both arrays are all zero at this point and therefore agree, so the first getPointer has
    // nothing to pack.
    _packedStale = false;
    // A new picture scrolls as a whole until told otherwise; the scroll colour chosen earlier is
    // kept.
    setScrollRect(0, 0, width, height, _scrollColor);
    return _img;
}

// May be called repeatedly, since free accepts null. _iwidth and _iheight keep their old values,
// so _created is what tells whether there is a picture.
void TFT_eSprite::deleteSprite() {
    std::free(_img);
    _img = nullptr;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<uint16_t>().swap(_values);
    _created = false;
    _width = _height = 0;
}

// Depths other than 1, 4 and 8 become 16. A created sprite is made again at its old size, which
// blanks the picture and ends the life of pointers handed out before. Without a sprite the depth
// just waits for createSprite.
void* TFT_eSprite::setColorDepth(int8_t b) {
    _bpp = (b == 1 || b == 4 || b == 8) ? b : 16;
    if (!_created) return nullptr;
    const auto width = static_cast<int16_t>(_iwidth);
    const auto height = static_cast<int16_t>(_iheight);
    deleteSprite();
    return createSprite(width, height);
}

void* TFT_eSprite::getPointer() {
    if (!_created) return nullptr;
    // Below 16 bits the caller sees a packed copy, not the array that is drawn on, so it has to
    // ask again after drawing to get the new picture.
    if (_bpp < 16 && _packedStale) pack();
    return _img;
}

// Values into bytes, first pixel in the top bits.
void TFT_eSprite::pack() {
    const int32_t rowBytes = storedWidth();
    // The loop ORs pixels into shared bytes, so bits left from the last packing would show through
    // without this clearing.
    std::fill_n(_img, static_cast<size_t>(rowBytes) * _iheight, 0);
    for (int32_t y = 0; y < _iheight; ++y) {
        for (int32_t x = 0; x < _iwidth; ++x) {
            const int64_t bit = int64_t{x} * _bpp;
            const uint16_t value = _values[static_cast<size_t>(y) * _iwidth + x];
            // At 4 bits, x = 3 gives bit 12: byte 1, shift 8 - 4 - 4 = 0, the low nibble. At 1
            // bit, x = 0 is shifted by 7 into the top bit. A value wider than _bpp would spill
            // into its neighbour, which storedValue prevents by masking.
            _img[y * rowBytes + bit / 8] |= static_cast<uint8_t>(value << (8 - _bpp - bit % 8));
        }
    }
    _packedStale = false;
}

drawcore::Surface TFT_eSprite::surface() {
    // The empty surface is what pushTo and pushRotatedTo test for, so pushing a sprite that was
    // never created draws nothing.
    if (!_created) return {};
    drawcore::Surface s;
    // At 16 bits a packed row is exactly two bytes per pixel, so the core can work on the picture
    // itself and no packing is needed.
    s.pixels = _bpp == 16 ? reinterpret_cast<uint16_t*>(_img) : _values.data();
    s.width = _iwidth;
    s.height = _iheight;
    s.stride = _iwidth;
    return s;
}

// Turns a drawing colour into what one pixel holds. At 4 bits the argument is a palette index, of
// which the low four bits count; at 1 bit anything but zero sets the pixel.
uint16_t TFT_eSprite::storedValue(uint32_t color) const {
    switch (_bpp) {
        case 8: return const_cast<TFT_eSprite*>(this)->color16to8(static_cast<uint16_t>(color));
        case 4: return color & 0x0F;
        case 1: return color ? 1 : 0;
        // For example 0xF800 is kept as 0x00F8.
        default: return drawcore::swapBytes(static_cast<uint16_t>(color));
    }
}

// The way back from a stored value to a 16-bit colour. The narrow depths look it up when asked, so
// a changed palette or bitmap colour recolours pixels already drawn the next time they are read or
// pushed.
uint16_t TFT_eSprite::colourOf(uint16_t stored) const {
    switch (_bpp) {
        case 8: return const_cast<TFT_eSprite*>(this)->color8to16(static_cast<uint8_t>(stored));
        case 4: return _palette[stored & 0x0F];
        case 1: return static_cast<uint16_t>(stored ? bitmap_fg : bitmap_bg);
        default: return drawcore::swapBytes(stored);
    }
}

void TFT_eSprite::createPalette(const uint16_t* palette, uint8_t colors) {
    std::copy(std::begin(kDefaultPalette), std::end(kDefaultPalette), _palette);
    // Entries the caller doesn't give keep their defaults: with colors = 4, entries 0 to 3 are
    // replaced and 4 to 15 are not. A null palette restores the whole default set.
    if (palette) std::copy_n(palette, std::min<uint8_t>(colors, 16), _palette);
}

void TFT_eSprite::createPalette(uint16_t* palette, uint8_t colors) {
    // The cast selects the const overload; without it this function would call itself for ever.
    createPalette(static_cast<const uint16_t*>(palette), colors);
}

// The index wraps at 16, so 17 changes entry 1.
void TFT_eSprite::setPaletteColor(uint8_t index, uint16_t color) { _palette[index & 0x0F] = color; }

uint16_t TFT_eSprite::getPaletteColor(uint8_t index) const { return _palette[index & 0x0F]; }

uint16_t TFT_eSprite::readPixel(int32_t x, int32_t y) {
    // Off the sprite, or without one, the result is 0, which can't be told from a pixel that reads
    // as 0.
    if (x < 0 || y < 0 || x >= _iwidth || y >= _iheight || !_created) return 0;
    return colourOf(*surface().at(x, y));
}

// Gives the palette index or bit itself where readPixel gives its colour. At 16 bits the bytes are
// put back in order, so both return the same.
uint16_t TFT_eSprite::readPixelValue(int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= _iwidth || y >= _iheight || !_created) return 0;
    const uint16_t stored = *surface().at(x, y);
    return _bpp == 16 ? drawcore::swapBytes(stored) : stored;
}

// The rectangle at (sx, sy) must already lie inside this sprite, as it is not clipped here;
// callers pass the whole picture or a clipped part. skip is a value in this sprite's stored form,
// not a colour.
void TFT_eSprite::pushTo(TFT_eSPI& target, int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
                         bool useSkip, uint16_t skip) {
    const drawcore::Surface source = surface();
    if (source.empty()) return;
    // Both sides hold full colours and differ just in byte order, so whole rows can be copied. A
    // skipped value needs a look at each pixel and takes the slower way below.
    if (_bpp == 16 && target._storesColours && !useSkip) {
        target.paint([&](drawcore::Surface& s) {
            // Rows that follow each other on both sides go as one run.
            const bool oneRun = x == 0 && sx == 0 && sw == s.width && s.stride == s.width && source.stride == sw &&
                                y >= 0 && y + sh <= s.height;
            if (oneRun) {
                // copySwapped gets bare pointers and a count and can't clip, which is why oneRun
                // demands that all rows fit on the target.
                drawcore::copySwapped(source.at(0, sy), s.at(0, y), static_cast<size_t>(sw) * sh);
                // copySwapped doesn't see the surface, so its pixels have to be counted by hand.
                s.written += static_cast<uint64_t>(sw) * sh;
            } else {
                drawcore::copyRgb565(s, x, y, source.at(sx, sy), sw, sh, source.stride, true);
            }
        });
        return;
    }
    target.paint([&](drawcore::Surface& s) {
        drawcore::copyPicture(s, x, y, sw, sh, [&](int64_t c, int64_t r, uint16_t& out) {
            const uint16_t stored = *source.at(static_cast<int32_t>(sx + c), static_cast<int32_t>(sy + r));
            // Compared before conversion, while the value is still in this sprite's own form.
            if (useSkip && stored == skip) return false;
            // The colour is the common ground: this sprite's depth and palette decode the value,
            // the target's depth encodes it again.
            out = target.storedValue(colourOf(stored));
            return true;
        });
    });
}

void TFT_eSprite::pushSprite(int32_t x, int32_t y) {
    if (_tft) pushTo(*_tft, x, y, 0, 0, _iwidth, _iheight, false, 0);
}

void TFT_eSprite::pushSprite(int32_t x, int32_t y, uint16_t transparent) {
    // Because the transparent colour is reduced to the sprite's depth first, all colours that
    // share its stored value are left out. At 1 bit any non-zero colour leaves out the set pixels.
    if (_tft) pushTo(*_tft, x, y, 0, 0, _iwidth, _iheight, true, storedValue(transparent));
}

// The result says that the rectangle meets the sprite, not that a pixel landed on the display.
bool TFT_eSprite::pushSprite(int32_t tx, int32_t ty, int32_t sx, int32_t sy, int32_t sw, int32_t sh) {
    if (!_created || !_tft) return false;
    const drawcore::Span columns = drawcore::clipSpan(drawcore::spanOf(sx, sw), _iwidth);
    const drawcore::Span rows = drawcore::clipSpan(drawcore::spanOf(sy, sh), _iheight);
    if (columns.empty() || rows.empty() || sw <= 0 || sh <= 0) return false;
    // What is cut off at the left or top moves the target point along. With sx = -10, sw = 50, tx
    // = 20 on a sprite 100 wide, columns 0 to 39 remain and go to x = 20 + 0 + 10 = 30.
    pushTo(*_tft, static_cast<int32_t>(tx + columns.first - sx), static_cast<int32_t>(ty + rows.first - sy),
           static_cast<int32_t>(columns.first), static_cast<int32_t>(rows.first),
           static_cast<int32_t>(columns.last - columns.first + 1), static_cast<int32_t>(rows.last - rows.first + 1),
           false, 0);
    return true;
}

bool TFT_eSprite::pushToSprite(TFT_eSprite* dspr, int32_t x, int32_t y) {
    if (!dspr || !_created || !dspr->_created) return false;
    pushTo(*dspr, x, y, 0, 0, _iwidth, _iheight, false, 0);
    return true;
}

bool TFT_eSprite::pushToSprite(TFT_eSprite* dspr, int32_t x, int32_t y, uint16_t transparent) {
    if (!dspr || !_created || !dspr->_created) return false;
    // The transparent colour takes the source's stored form, since the source's pixels are
    // compared; the depth of dspr doesn't matter for it.
    pushTo(*dspr, x, y, 0, 0, _iwidth, _iheight, true, storedValue(transparent));
    return true;
}

// Every target pixel of the turned sprite's box takes the sprite pixel nearest
// to the point that the turn brings there.
bool TFT_eSprite::pushRotatedTo(TFT_eSPI& target, int16_t angle, bool useSkip, uint16_t skip) {
    const drawcore::Surface source = surface();
    if (source.empty()) return false;
    const float c = std::cos(angle * kRadians);
    const float s = std::sin(angle * kRadians);
    // This sprite's own pivot is laid on the target's pivot, and the turn goes round that point.
    const float px = target.getPivotX();
    const float py = target.getPivotY();
    // The box starts as the target's pivot and grows to take in the four turned corners. It may be
    // larger than needed when the pivot lies outside the sprite; the extra pixels are rejected one
    // by one below.
    float left = px, right = px, top = py, bottom = py;
    for (const float cx : {0.0f, static_cast<float>(_iwidth)}) {
        for (const float cy : {0.0f, static_cast<float>(_iheight)}) {
            const float dx = cx - _xPivot;
            const float dy = cy - _yPivot;
            // With y pointing down, a positive angle turns clockwise: at 90 degrees a corner 10 to
            // the right of the pivot lands 10 below it.
            left = std::min(left, px + c * dx - s * dy);
            right = std::max(right, px + c * dx - s * dy);
            top = std::min(top, py + s * dx + c * dy);
            bottom = std::max(bottom, py + s * dx + c * dy);
        }
    }
    // One spare pixel on each side absorbs rounding. For left = 10.2 and right = 20.5, x0 is 9 and
    // w is 21 + 1 - 9 + 1 = 14, so columns 9 to 22 are tried.
    const auto x0 = static_cast<int32_t>(std::floor(left)) - 1;
    const auto y0 = static_cast<int32_t>(std::floor(top)) - 1;
    const auto w = static_cast<int32_t>(std::ceil(right)) + 1 - x0 + 1;
    const auto h = static_cast<int32_t>(std::ceil(bottom)) + 1 - y0 + 1;
    target.paint([&](drawcore::Surface& out) {
        drawcore::copyPicture(out, x0, y0, w, h, [&](int64_t col, int64_t row, uint16_t& colour) {
            const float dx = static_cast<float>(x0 + col) - px;
            const float dy = static_cast<float>(y0 + row) - py;
            // The opposite turn leads from the target back into the sprite, so the result has no
            // holes. floor is needed instead of a plain cast: -0.7 + 0.5 = -0.2 must become -1 and
            // be rejected, while a cast would give 0 and widen the edge.
            const auto sx = static_cast<int32_t>(std::floor(c * dx + s * dy + _xPivot + 0.5f));
            const auto sy = static_cast<int32_t>(std::floor(-s * dx + c * dy + _yPivot + 0.5f));
            if (sx < 0 || sy < 0 || sx >= _iwidth || sy >= _iheight) return false;
            const uint16_t stored = *source.at(sx, sy);
            if (useSkip && stored == skip) return false;
            colour = target.storedValue(colourOf(stored));
            return true;
        });
    });
    return true;
}

bool TFT_eSprite::pushRotated(int16_t angle, uint32_t transp) {
    if (!_tft) return false;
    return pushRotatedTo(*_tft, angle, transp != kNoTransparency, storedValue(transp));
}

bool TFT_eSprite::pushRotated(TFT_eSprite* spr, int16_t angle, uint32_t transp) {
    // This sprite's own existence is checked in pushRotatedTo, which returns false for an empty
    // source.
    if (!spr || !spr->_created) return false;
    return pushRotatedTo(*spr, angle, transp != kNoTransparency, storedValue(transp));
}

// The rectangle is clipped to the sprite: x = -5 with w = 20 leaves columns 0 to 14, so _sx = 0
// and _sw = 15. An empty one gets size 0, which makes scroll do nothing.
void TFT_eSprite::setScrollRect(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t color) {
    const drawcore::Span columns = drawcore::clipSpan(drawcore::spanOf(x, w), _iwidth);
    const drawcore::Span rows = drawcore::clipSpan(drawcore::spanOf(y, h), _iheight);
    _sx = static_cast<int32_t>(columns.first);
    _sy = static_cast<int32_t>(rows.first);
    _sw = columns.empty() ? 0 : static_cast<int32_t>(columns.last - columns.first + 1);
    _sh = rows.empty() ? 0 : static_cast<int32_t>(rows.last - rows.first + 1);
    _scrollColor = color;
}

// The scroll rectangle's pixels move by (dx, dy); those uncovered take the scroll colour.
void TFT_eSprite::scroll(int16_t dx, int16_t dy) {
    if (_sw <= 0 || _sh <= 0) return;
    paint([&](drawcore::Surface& s) {
        // The old and new places overlap, so the pixels are read from a copy; in place, some would
        // be overwritten before they were read.
        std::vector<uint16_t> before(static_cast<size_t>(_sw) * _sh);
        for (int32_t r = 0; r < _sh; ++r) std::copy_n(s.at(_sx, _sy + r), _sw, before.begin() + r * _sw);
        const uint16_t blank = storedValue(_scrollColor);
        drawcore::copyPicture(s, _sx, _sy, _sw, _sh, [&](int64_t c, int64_t r, uint16_t& out) {
            // Each place looks up where its pixel came from: with dx = 3, column 5 takes column 2,
            // and columns 0 to 2 turn blank. A move by the full width or more blanks everything.
            const int64_t fromC = c - dx;
            const int64_t fromR = r - dy;
            const bool inside = fromC >= 0 && fromR >= 0 && fromC < _sw && fromR < _sh;
            out = inside ? before[static_cast<size_t>(fromR * _sw + fromC)] : blank;
            return true;
        });
    });
}
