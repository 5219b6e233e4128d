// Text on Arduino_GFX: the 5x7 font in 6x8 cells, built from span fills only.
#include "Arduino_GFX_Library.h"
#include "glcdfont.h"

namespace {
constexpr int kGlyphColumns = 5;
constexpr int kGlyphRows = 8;
constexpr int kCellWidth = 6;
constexpr int kCellHeight = 8;
}  // namespace

void Arduino_GFX::drawChar(int16_t x, int16_t y, unsigned char c, uint16_t colour, uint16_t background) {
    const int32_t sx = textSizeX_;
    const int32_t sy = textSizeY_;
    if (x >= width_ || y >= height_ || x + kCellWidth * sx <= 0 || y + kCellHeight * sy <= 0) return;
    const bool opaque = background != colour;
    const uint8_t* glyph = &zepa::kGlcdFont[c * kGlyphColumns];
    for (int32_t i = 0; i < kGlyphColumns; ++i) {
        for (int32_t j = 0; j < kGlyphRows; ++j) {
            const bool set = (glyph[i] >> j) & 1;
            if (!set && !opaque) continue;
            fillRect(static_cast<int16_t>(x + i * sx), static_cast<int16_t>(y + j * sy), static_cast<int16_t>(sx),
                     static_cast<int16_t>(sy), set ? colour : background);
        }
    }
    if (opaque) {
        fillRect(static_cast<int16_t>(x + kGlyphColumns * sx), y, static_cast<int16_t>(sx),
                 static_cast<int16_t>(kCellHeight * sy), background);
    }
}

void Arduino_GFX::newLine() {
    cursorX_ = 0;
    cursorY_ = static_cast<int16_t>(cursorY_ + kCellHeight * textSizeY_);
}

size_t Arduino_GFX::write(uint8_t c) {
    if (c == '\r') return 1;
    if (c == '\n') {
        newLine();
        return 1;
    }
    if (wrap_ && cursorX_ + kCellWidth * textSizeX_ > width_) newLine();
    drawChar(cursorX_, cursorY_, c, textColour_, textBackground_);
    cursorX_ = static_cast<int16_t>(cursorX_ + kCellWidth * textSizeX_);
    return 1;
}
