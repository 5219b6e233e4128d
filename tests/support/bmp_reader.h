// Reads the 24-bit BMP screenshots that the programs write.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zt {

struct BmpImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // top row first, 3 bytes per pixel: red, green, blue

    uint32_t rgb888(int x, int y) const;  // 0xRRGGBB
    // The RGB565 value that was converted into this pixel (the conversion is exact to invert).
    uint16_t rgb565(int x, int y) const;
    // Number of pixels in the rectangle whose RGB565 value equals colour.
    int count(uint16_t colour, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) const;
};

// The screenshot colour conversion: 5/6-bit channels scaled to 8 bits, rounding down.
uint32_t rgb565ToRgb888(uint16_t colour);

// Parses a file; std::nullopt (with the reason in *error) when it is not a 24-bit bottom-up BMP.
std::optional<BmpImage> readBmp(const std::string& path, std::string* error = nullptr);

}  // namespace zt
