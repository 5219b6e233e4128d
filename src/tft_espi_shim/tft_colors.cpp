// Colour conversions and blending. RGB332 and RGB565 channels widen by
// repeating their top bits, so that every narrow colour survives a round trip.
#include "TFT_eSPI.h"
#include "draw_pixels.h"

namespace {

struct Channels {
    uint32_t r, g, b;  // 8 bits each
};

// Repeats the value from the top bit down until 8 bits are full, so zero stays 0 and the largest
// value becomes 255. For 5 bits the shifts are 3 and -2: 22 (10110) gives 176 | 5 = 181
// (10110101).
uint32_t widen(uint32_t value, int bits) {
    uint32_t out = 0;
    for (int shift = 8 - bits; shift > -bits; shift -= bits) out |= shift >= 0 ? value << shift : value >> -shift;
    return out & 0xFF;
}

Channels channels565(uint16_t c) { return {widen(c >> 11, 5), widen((c >> 5) & 0x3F, 6), widen(c & 0x1F, 5)}; }

// Weighted mean rounded to nearest by the 127: fg 31, bg 0, alpha 128 gives (3968 + 127) / 255 =
// 16. Alpha 0 returns bg exactly and 255 returns fg; alpha must not exceed 255, or 255 - alpha
// wraps.
uint32_t mix(uint32_t fg, uint32_t bg, uint32_t alpha) { return (fg * alpha + bg * (255 - alpha) + 127) / 255; }

uint8_t dithered(uint8_t alpha, uint8_t dither) {
    if (dither == 0) return alpha;
    // The upper bound of random() is exclusive, hence the + 1: dither 5 adds -5 to 5. The sum is
    // held in a long so that it can leave 0..255 before being clamped.
    const long value = alpha + random(-static_cast<long>(dither), static_cast<long>(dither) + 1);
    return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

}  // namespace

uint16_t TFT_eSPI::color565(uint8_t red, uint8_t green, uint8_t blue) { return drawcore::rgb565(red, green, blue); }

uint16_t TFT_eSPI::color8to16(uint8_t c) {
    return drawcore::rgb565(static_cast<uint8_t>(widen(c >> 5, 3)), static_cast<uint8_t>(widen((c >> 2) & 7, 3)),
                            static_cast<uint8_t>(widen(c & 3, 2)));
}

uint8_t TFT_eSPI::color16to8(uint16_t c) {
    // Keeps the top three bits of red and green and the top two of blue, without rounding: 0xF81F
    // becomes 0xE3.
    return static_cast<uint8_t>(((c >> 13) << 5) | (((c >> 8) & 7) << 2) | ((c >> 3) & 3));
}

uint32_t TFT_eSPI::color16to24(uint16_t c) {
    const Channels ch = channels565(c);
    return (ch.r << 16) | (ch.g << 8) | ch.b;
}

uint32_t TFT_eSPI::color24to16(uint32_t c) {
    return drawcore::rgb565(static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c));
}

// Channels are mixed at their own 5 or 6 bits, without widening. One dithered alpha serves all
// three, so the noise moves the pixel along the line between the two colours.
uint16_t TFT_eSPI::alphaBlend(uint8_t alpha, uint16_t fgc, uint16_t bgc, uint8_t dither) {
    const uint32_t a = dithered(alpha, dither);
    const uint32_t r = mix(fgc >> 11, bgc >> 11, a);
    const uint32_t g = mix((fgc >> 5) & 0x3F, (bgc >> 5) & 0x3F, a);
    const uint32_t b = mix(fgc & 0x1F, bgc & 0x1F, a);
    return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

uint32_t TFT_eSPI::alphaBlend24(uint8_t alpha, uint32_t fgc, uint32_t bgc, uint8_t dither) {
    const uint32_t a = dithered(alpha, dither);
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) out |= mix((fgc >> shift) & 0xFF, (bgc >> shift) & 0xFF, a) << shift;
    return out;
}
