// Arduino_GFX's bitmaps: each pixel format decoded by the drawing core's
// helpers and copied through its clipped picture copy.
#include "Arduino_GFX.h"

using drawcore::Surface;

namespace {

// Row-major index of a picture pixel.
int64_t indexOf(int64_t column, int64_t row, int64_t pitch) { return row * pitch + column; }

// A null mask shows every pixel, which lets the masked and unmasked pictures share one body.
bool shown(const uint8_t mask[], int64_t w, int64_t column, int64_t row) {
    return !mask || drawcore::bitAt(mask, w, column, row);
}

}  // namespace

// The callback answers for one picture pixel: it sets the colour in out and returns whether that
// pixel is to be stored. A clear bit returns false, so what lies beneath stays.
void Arduino_GFX::drawBitmap(int16_t x, int16_t y, const uint8_t bitmap[], int16_t w, int16_t h, uint16_t colour) {
    if (!bitmap) return;
    paintPicture(x, y, w, h, [&](int64_t i, int64_t j, uint16_t& out) {
        out = colour;
        return drawcore::bitAt(bitmap, w, i, j);
    });
}

void Arduino_GFX::drawBitmap(int16_t x, int16_t y, const uint8_t bitmap[], int16_t w, int16_t h, uint16_t colour,
                             uint16_t bg) {
    if (!bitmap) return;
    paintPicture(x, y, w, h, [&](int64_t i, int64_t j, uint16_t& out) {
        // Both bit values have a colour here, so the callback returns true throughout and the
        // whole rectangle is painted.
        out = drawcore::bitAt(bitmap, w, i, j) ? colour : bg;
        return true;
    });
}

void Arduino_GFX::drawXBitmap(int16_t x, int16_t y, const uint8_t bitmap[], int16_t w, int16_t h, uint16_t colour) {
    if (!bitmap) return;
    paintPicture(x, y, w, h, [&](int64_t i, int64_t j, uint16_t& out) {
        out = colour;
        // The extra true makes bitAt read the bottom bit of each byte first; the rest matches
        // drawBitmap.
        return drawcore::bitAt(bitmap, w, i, j, true);
    });
}

void Arduino_GFX::drawGrayscaleBitmap(int16_t x, int16_t y, const uint8_t bitmap[], int16_t w, int16_t h) {
    drawGrayscaleBitmap(x, y, bitmap, nullptr, w, h);
}

void Arduino_GFX::drawGrayscaleBitmap(int16_t x, int16_t y, const uint8_t bitmap[], const uint8_t mask[], int16_t w,
                                      int16_t h) {
    if (!bitmap) return;
    paintPicture(x, y, w, h, [&](int64_t i, int64_t j, uint16_t& out) {
        const uint8_t level = bitmap[indexOf(i, j, w)];
        // Equal red, green and blue give grey; the colour is worked out even for pixels that the
        // mask then hides.
        out = drawcore::rgb565(level, level, level);
        return shown(mask, w, i, j);
    });
}

void Arduino_GFX::drawIndexedBitmap(int16_t x, int16_t y, const uint8_t bitmap[], const uint16_t color_index[],
                                    int16_t w, int16_t h, int16_t x_skip) {
    if (!bitmap || !color_index) return;
    paintPicture(x, y, w, h, [&](int64_t i, int64_t j, uint16_t& out) {
        // The pitch is w + x_skip, so a narrow piece of a wider sheet can be drawn in place. With
        // w 10 and x_skip 6, column 2 of row 3 is byte 3 * 16 + 2 = 50. The palette needs an entry
        // for every index in the drawn part.
        out = color_index[bitmap[indexOf(i, j, int64_t{w} + x_skip)]];
        return true;
    });
}

void Arduino_GFX::drawIndexedBitmap(int16_t x, int16_t y, const uint8_t bitmap[], const uint16_t color_index[],
                                    uint8_t chroma_key, int16_t w, int16_t h, int16_t x_skip) {
    if (!bitmap || !color_index) return;
    paintPicture(x, y, w, h, [&](int64_t i, int64_t j, uint16_t& out) {
        const uint8_t index = bitmap[indexOf(i, j, int64_t{w} + x_skip)];
        // The palette is read before the key is compared, so the key's own index needs an entry
        // too.
        out = color_index[index];
        return index != chroma_key;
    });
}

void Arduino_GFX::draw16bitRGBBitmap(int16_t x, int16_t y, const uint16_t* bitmap, int16_t w, int16_t h) {
    paint([&](Surface& s) { drawcore::copyRgb565(s, x, y, bitmap, w, h, w); });
}

void Arduino_GFX::draw16bitBeRGBBitmap(int16_t x, int16_t y, const uint16_t bitmap[], int16_t w, int16_t h) {
    // The final true is the only difference from draw16bitRGBBitmap and asks the copy to swap each
    // pixel's bytes.
    paint([&](Surface& s) { drawcore::copyRgb565(s, x, y, bitmap, w, h, w, true); });
}

void Arduino_GFX::draw16bitRGBBitmapWithMask(int16_t x, int16_t y, const uint16_t bitmap[], const uint8_t mask[],
                                             int16_t w, int16_t h) {
    // A null mask draws nothing here, unlike in the grayscale and 24-bit forms, where it means no
    // mask.
    if (!bitmap || !mask) return;
    paintPicture(x, y, w, h, [&](int64_t i, int64_t j, uint16_t& out) {
        out = bitmap[indexOf(i, j, w)];
        return shown(mask, w, i, j);
    });
}

void Arduino_GFX::draw16bitRGBBitmapWithTranColor(int16_t x, int16_t y, const uint16_t bitmap[],
                                                  uint16_t transparent_color, int16_t w, int16_t h) {
    if (!bitmap) return;
    paintPicture(x, y, w, h, [&](int64_t i, int64_t j, uint16_t& out) {
        out = bitmap[indexOf(i, j, w)];
        // The comparison is on the exact 16-bit value, so a shade one step away from the
        // transparent colour is drawn.
        return out != transparent_color;
    });
}

void Arduino_GFX::draw24bitRGBBitmap(int16_t x, int16_t y, const uint8_t bitmap[], int16_t w, int16_t h) {
    draw24bitRGBBitmap(x, y, bitmap, nullptr, w, h);
}

void Arduino_GFX::draw24bitRGBBitmap(int16_t x, int16_t y, const uint8_t bitmap[], const uint8_t mask[], int16_t w,
                                     int16_t h) {
    if (!bitmap) return;
    paintPicture(x, y, w, h, [&](int64_t i, int64_t j, uint16_t& out) {
        // The index counts pixels, so it is tripled to reach bytes: with w 10, column 2 of row 1
        // is pixel 12 and starts at byte 36.
        const uint8_t* rgb = bitmap + 3 * indexOf(i, j, w);
        out = drawcore::rgb565(rgb[0], rgb[1], rgb[2]);
        return shown(mask, w, i, j);
    });
}
