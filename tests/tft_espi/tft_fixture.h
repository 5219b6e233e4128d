// The display for the TFT_eSPI tests: a begun TFT_eSPI on the 2.8-inch
// board's panel, turned to landscape (320x240) and covered in paper colour.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TFT_eSPI.h"
#include "canvas.h"
#include "sketch_harness.h"

namespace tfttest {

using gfxtest::kInk;
using gfxtest::kPaper;
using gfxtest::kShade;

class Display {
public:
    Display() {
        tft.setRotation(1);
        tft.init();
        zt::clearFramebuffer(kPaper);
    }
    TFT_eSPI tft;
};

// Art drawn by hand: '#' for ink, anything else for paper; row by row.
using Art = std::vector<std::string>;

// The pixels of art placed with its top left at (x, y), each art pixel a size x size block.
inline gfxtest::PixelMask maskOfArt(const Art& art, int x, int y, int size = 1) {
    gfxtest::PixelMask mask;
    for (size_t r = 0; r < art.size(); ++r) {
        for (size_t c = 0; c < art[r].size(); ++c) {
            if (art[r][c] == '#') {
                mask.addBox(x + static_cast<int>(c) * size, y + static_cast<int>(r) * size,
                            x + static_cast<int>(c + 1) * size - 1, y + static_cast<int>(r + 1) * size - 1);
            }
        }
    }
    return mask;
}

}  // namespace tfttest
