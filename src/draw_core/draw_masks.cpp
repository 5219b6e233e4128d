#include "draw_masks.h"

namespace drawcore {

// Each row goes out as runs of equal pixels, one block row per run.
void maskGlyph(Surface& s, int64_t x, int64_t y, const uint8_t* mask, int32_t w, int32_t h, GlyphScale scale,
               uint16_t fg, uint16_t bg, bool opaque) {
    if (!mask || w <= 0 || h <= 0) return;
    for (int64_t row = 0; row < h; ++row) {
        const uint8_t* line = mask + row * w;
        int64_t column = 0;
        while (column < w) {
            const bool ink = line[column] != 0;
            int64_t end = column + 1;
            while (end < w && (line[end] != 0) == ink) ++end;
            if (ink || opaque) {
                fillRect(s, x + column * scale.x, y + row * scale.y, (end - column) * scale.x, scale.y, ink ? fg : bg);
            }
            column = end;
        }
    }
}

}  // namespace drawcore
