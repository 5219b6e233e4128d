// An independent picture of what a launcher screen should show, drawn from the documented
// layout with the 5x7 font table, to compare exit screenshots with pixel by pixel.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "bmp_reader.h"

namespace lt {

class ExpectedScreen {
public:
    ExpectedScreen(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    uint16_t at(int x, int y) const { return pixels_[static_cast<size_t>(y * width_ + x)]; }

    // Clipped to the panel.
    void fill(int x, int y, int w, int h, uint16_t colour);
    void outline(int x, int y, int w, int h, uint16_t colour);
    // Glyph pixels only, size x size squares, 6 * size px per character, no wrapping.
    void text(int x, int y, const std::string& text, int size, uint16_t colour);

private:
    int width_;
    int height_;
    std::vector<uint16_t> pixels_;
};

// Empty when the screenshot shows exactly the expected picture; otherwise how many pixels
// differ and where the first few are.
std::string differences(const ExpectedScreen& expected, const zt::BmpImage& actual);

}  // namespace lt
