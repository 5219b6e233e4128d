// The screenshot file layout, exposed for its tests.
#pragma once
#include <array>
#include <cstdint>

namespace zepa {

constexpr uint32_t kBmpHeaderSize = 54;

// Bytes per pixel row: three per pixel, padded to a multiple of four.
uint32_t bmpRowSize(int width);
// File header and information header for a width x height picture.
std::array<uint8_t, kBmpHeaderSize> bmpHeader(int width, int height);
// One RGB565 value as the blue, green, red bytes of the file.
std::array<uint8_t, 3> bmpPixel(uint16_t colour);

}  // namespace zepa
