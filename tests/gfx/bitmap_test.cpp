// Every bitmap form against a decoding of its own: 1-bit with and without a
// background, XBM, greyscale, indexed (with row skip and chroma key), RGB565
// in both byte orders, with a mask or a transparent colour, and 24-bit RGB;
// each drawn at clipped and extreme positions with odd widths, so that row
// padding and clipping both show.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "canvas.h"

namespace gfxtest {
namespace {

// Pairs each bitmap drawing call with a decoder that works out, from the same fixed test data, the
// colour of one picture pixel or that it stays unpainted. The sweep draws each form at every pair
// of positions on fresh paper, builds the expected panel from the decoder and compares all of the
// framebuffer. Separate tests cover empty or missing pictures and the packing of colours. The
// picture data are constants shared by several forms, so a change to one array affects each form
// that reads it.
constexpr int16_t kWidth = 24;
constexpr int16_t kHeight = 16;
constexpr int16_t kPictureW = 11;  // not a multiple of 8: every 1-bit row is padded
constexpr int16_t kPictureH = 5;
constexpr uint16_t kBackground = 0x1234;

// A picture pixel: its colour, or nothing for a pixel that leaves the panel alone.
using Decode = std::function<bool(int i, int j, uint16_t& colour)>;
using Draw = std::function<void(Arduino_GFX&, int16_t x, int16_t y)>;

// The draw and decode members must read the same arrays with the same layout. A decoder may set
// the colour and still return false, so the result has to be checked before the colour is used.
struct Form {
    const char* name;
    Draw draw;
    Decode decode;
};

// Test data with a varied pattern in every byte.
std::vector<uint8_t> bytes(size_t count, unsigned seed) {
    std::vector<uint8_t> data(count);
    // The values are the same on every run, and the seed keeps the arrays different from each
    // other: with seed 1 the first two bytes are 11 and 49. A mix-up between picture and mask
    // therefore shows.
    for (size_t k = 0; k < count; ++k) data[k] = static_cast<uint8_t>((k * 37 + seed * 11 + (k >> 3)) ^ (k * k));
    return data;
}

// For a width of 11 this is 2 bytes, of which the last 5 bits are padding. The test data fill
// those bits too, so a reader that ran on into them would paint wrong pixels.
const int kRowBytes = (kPictureW + 7) / 8;
const std::vector<uint8_t> kBits = bytes(kRowBytes * kPictureH, 1);
const std::vector<uint8_t> kMask = bytes(kRowBytes * kPictureH, 2);
const std::vector<uint8_t> kGrey = bytes(kPictureW * kPictureH, 3);
// Each row of indices is 14 entries long, and the last 3 must never appear on the panel.
constexpr int kSkip = 3;
const std::vector<uint8_t> kIndices = [] {
    std::vector<uint8_t> data = bytes((kPictureW + kSkip) * kPictureH, 4);
    // Keeps each index within the eight palette entries.
    for (uint8_t& v : data) v &= 7;
    return data;
}();
const std::vector<uint16_t> kPalette = {0x0001, 0x0020, 0x0400, 0x8000, 0xFFFF, 0x0841, 0x7BEF, 0xF81F};
const std::vector<uint8_t> kRgb = bytes(3 * kPictureW * kPictureH, 5);
const std::vector<uint16_t> kPixels = [] {
    std::vector<uint16_t> data(kPictureW * kPictureH);
    for (size_t k = 0; k < data.size(); ++k) data[k] = static_cast<uint16_t>(k * 2654435761u >> 7);
    // These are columns 3 and 9 of row 0 and column 9 of row 1. They guarantee that the
    // transparent form has pixels to leave out; the other forms draw them as an ordinary colour.
    data[3] = data[9] = data[20] = 0xBEEF;  // the transparent colour of one form
    return data;
}();

// The leftmost pixel is the top bit: column 9 is in byte 1 under mask 0x40. In lsbBit the same
// column is under mask 0x02.
bool msbBit(const std::vector<uint8_t>& data, int i, int j) { return data[j * kRowBytes + i / 8] & (0x80 >> (i % 8)); }
bool lsbBit(const std::vector<uint8_t>& data, int i, int j) { return data[j * kRowBytes + i / 8] & (1 << (i % 8)); }
// Keeps the top 5, 6 and 5 bits: (0x12, 0x34, 0x56) gives 0x1000 | 0x01A0 | 0x000A = 0x11AA. It is
// written out here so that the expected colours do not depend on the library's own conversion.
uint16_t pack(unsigned r, unsigned g, unsigned b) { return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3); }
uint16_t pixel(int i, int j) { return kPixels[j * kPictureW + i]; }

const std::vector<Form> kForms = {
    {"drawBitmap",
     [](Arduino_GFX& g, int16_t x, int16_t y) { g.drawBitmap(x, y, kBits.data(), kPictureW, kPictureH, kInk); },
     [](int i, int j, uint16_t& c) {
         c = kInk;
         return msbBit(kBits, i, j);
     }},
    {"drawBitmap with background",
     [](Arduino_GFX& g, int16_t x, int16_t y) {
         g.drawBitmap(x, y, kBits.data(), kPictureW, kPictureH, kInk, kBackground);
     },
     [](int i, int j, uint16_t& c) {
         c = msbBit(kBits, i, j) ? kInk : kBackground;
         return true;
     }},
    {"drawXBitmap",
     [](Arduino_GFX& g, int16_t x, int16_t y) { g.drawXBitmap(x, y, kBits.data(), kPictureW, kPictureH, kInk); },
     [](int i, int j, uint16_t& c) {
         c = kInk;
         // Reads the same bytes as drawBitmap but in the opposite bit order, so a mix-up of the
         // two orders shows.
         return lsbBit(kBits, i, j);
     }},
    {"drawGrayscaleBitmap",
     [](Arduino_GFX& g, int16_t x, int16_t y) { g.drawGrayscaleBitmap(x, y, kGrey.data(), kPictureW, kPictureH); },
     [](int i, int j, uint16_t& c) {
         const uint8_t v = kGrey[j * kPictureW + i];
         c = pack(v, v, v);
         return true;
     }},
    {"drawGrayscaleBitmap with mask",
     [](Arduino_GFX& g, int16_t x, int16_t y) {
         g.drawGrayscaleBitmap(x, y, kGrey.data(), kMask.data(), kPictureW, kPictureH);
     },
     [](int i, int j, uint16_t& c) {
         const uint8_t v = kGrey[j * kPictureW + i];
         c = pack(v, v, v);
         return msbBit(kMask, i, j);
     }},
    {"drawIndexedBitmap with row skip",
     [](Arduino_GFX& g, int16_t x, int16_t y) {
         g.drawIndexedBitmap(x, y, kIndices.data(), kPalette.data(), kPictureW, kPictureH, kSkip);
     },
     [](int i, int j, uint16_t& c) {
         // The skip is part of the row length: pixel (0, 1) is entry 14, not 11.
         c = kPalette[kIndices[j * (kPictureW + kSkip) + i]];
         return true;
     }},
    {"drawIndexedBitmap with chroma key",
     [](Arduino_GFX& g, int16_t x, int16_t y) {
         g.drawIndexedBitmap(x, y, kIndices.data(), kPalette.data(), uint8_t{2}, kPictureW, kPictureH, kSkip);
     },
     [](int i, int j, uint16_t& c) {
         const uint8_t index = kIndices[j * (kPictureW + kSkip) + i];
         c = kPalette[index];
         // The key is compared with the index, not with the colour, so pixels of index 2 stay
         // unpainted although the palette has a colour for it.
         return index != 2;
     }},
    {"draw16bitBeRGBBitmap",
     [](Arduino_GFX& g, int16_t x, int16_t y) { g.draw16bitBeRGBBitmap(x, y, kPixels.data(), kPictureW, kPictureH); },
     [](int i, int j, uint16_t& c) {
         const uint16_t stored = pixel(i, j);
         // The call takes the two bytes of each element in the opposite order, so a stored 0xBEEF
         // is shown as 0xEFBE.
         c = static_cast<uint16_t>((stored & 0xFF) << 8 | stored >> 8);
         return true;
     }},
    {"draw16bitRGBBitmapWithMask",
     [](Arduino_GFX& g, int16_t x, int16_t y) {
         g.draw16bitRGBBitmapWithMask(x, y, kPixels.data(), kMask.data(), kPictureW, kPictureH);
     },
     [](int i, int j, uint16_t& c) {
         c = pixel(i, j);
         return msbBit(kMask, i, j);
     }},
    {"draw16bitRGBBitmapWithTranColor",
     [](Arduino_GFX& g, int16_t x, int16_t y) {
         g.draw16bitRGBBitmapWithTranColor(x, y, kPixels.data(), 0xBEEF, kPictureW, kPictureH);
     },
     [](int i, int j, uint16_t& c) {
         c = pixel(i, j);
         return c != 0xBEEF;
     }},
    {"draw24bitRGBBitmap",
     [](Arduino_GFX& g, int16_t x, int16_t y) { g.draw24bitRGBBitmap(x, y, kRgb.data(), kPictureW, kPictureH); },
     [](int i, int j, uint16_t& c) {
         // Colour rows have no padding: pixel (2, 1) starts at byte 3 * 13 = 39. The mask used
         // with the same picture does pad its rows to whole bytes.
         const uint8_t* p = &kRgb[3 * (j * kPictureW + i)];
         c = pack(p[0], p[1], p[2]);
         return true;
     }},
    {"draw24bitRGBBitmap with mask",
     [](Arduino_GFX& g, int16_t x, int16_t y) {
         g.draw24bitRGBBitmap(x, y, kRgb.data(), kMask.data(), kPictureW, kPictureH);
     },
     [](int i, int j, uint16_t& c) {
         const uint8_t* p = &kRgb[3 * (j * kPictureW + i)];
         c = pack(p[0], p[1], p[2]);
         return msbBit(kMask, i, j);
     }},
};

// Across, -11 puts the picture just off the left edge and -10 leaves one column; 13 is the last
// position where all 11 columns fit, 23 leaves one and 24 none.
const std::vector<int16_t> kPositions = {-32768, -11, -10, -3, 0, 2, 13, 20, 23, 24, 32767};

TEST(Bitmaps, EveryFormPaintsItsDecodedPixelsWhereVisible) {
    Canvas canvas(kWidth, kHeight);
    CaseLog log;
    for (const Form& form : kForms) {
        for (const int16_t x : kPositions) {
            for (const int16_t y : kPositions) {
                zt::clearFramebuffer(kPaper);
                form.draw(canvas.gfx, x, y);
                std::vector<uint16_t> expected(kWidth * kHeight, kPaper);
                for (int j = 0; j < kPictureH; ++j) {
                    for (int i = 0; i < kPictureW; ++i) {
                        // In 16 bits, 32767 + 1 would wrap to the far left; here it stays beyond
                        // the right edge and counts as invisible.
                        const int64_t px = int64_t{x} + i;
                        const int64_t py = int64_t{y} + j;
                        uint16_t colour = 0;
                        // Pixels off the panel, and those the decoder leaves out, keep the paper
                        // colour in the expected picture.
                        if (px < 0 || py < 0 || px >= kWidth || py >= kHeight || !form.decode(i, j, colour)) continue;
                        expected[py * kWidth + px] = colour;
                    }
                }
                if (framebufferCopy() != expected) {
                    log.fail(std::string(form.name) + " at " + std::to_string(x) + ", " + std::to_string(y),
                             testing::AssertionFailure());
                }
            }
        }
    }
    EXPECT_TRUE(log.verdict());
}

// No rows, no columns, no data: nothing is read and nothing painted.
TEST(Bitmaps, EmptyOrMissingPicturesDrawNothing) {
    Canvas canvas(kWidth, kHeight);
    const uint8_t one[1] = {0xFF};
    const uint16_t colour[1] = {kInk};
    // The empty dimension is the width in some calls and the height in others, while the other one
    // is 1. The arrays hold a single element, so there is nothing further to read.
    for (const int16_t size : {int16_t{0}, int16_t{-1}, int16_t{-32768}}) {
        canvas.gfx.drawBitmap(0, 0, one, size, 1, kInk, kShade);
        canvas.gfx.drawXBitmap(0, 0, one, 1, size, kInk);
        canvas.gfx.drawGrayscaleBitmap(0, 0, one, size, 1);
        canvas.gfx.drawIndexedBitmap(0, 0, one, colour, 1, size);
        canvas.gfx.draw16bitBeRGBBitmap(0, 0, colour, size, 1);
        canvas.gfx.draw24bitRGBBitmap(0, 0, one, 1, size);
    }
    // Each call lacks a different input: the bits, the palette, the mask, the RGB data. The panel
    // is not cleared in between, so the one count at the end covers all the calls above.
    canvas.gfx.drawBitmap(0, 0, nullptr, 8, 8, kInk);
    canvas.gfx.drawIndexedBitmap(0, 0, one, nullptr, 1, 1);
    canvas.gfx.draw16bitRGBBitmapWithMask(0, 0, colour, nullptr, 1, 1);
    canvas.gfx.draw24bitRGBBitmap(0, 0, nullptr, 4, 4);
    EXPECT_EQ(pixelsNotOf(kPaper).count(), 0);
}

TEST(Bitmaps, ColourPackingKeepsTheTopBits) {
    Canvas canvas;
    EXPECT_EQ(canvas.gfx.color565(0xFF, 0xFF, 0xFF), 0xFFFF);
    // These are the smallest values that survive the packing, one in each field: 0x0800 | 0x0020 |
    // 0x0001. One less in each channel, as in the next check, gives black.
    EXPECT_EQ(canvas.gfx.color565(0x08, 0x04, 0x08), 0x0821);
    EXPECT_EQ(canvas.gfx.color565(0x07, 0x03, 0x07), 0x0000);
    EXPECT_EQ(canvas.gfx.color565(0x12, 0x34, 0x56), RGB565(0x12, 0x34, 0x56));
    EXPECT_EQ(RGB565(255, 0, 0), 0xF800);
}

}  // namespace
}  // namespace gfxtest
