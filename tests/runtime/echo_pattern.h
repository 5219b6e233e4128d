// What the echo sketch draws: four quadrants in colours that show each
// channel's conversion, and a check of a screenshot of it.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "bmp_reader.h"

namespace zt {

// Top-left, top-right, bottom-left, bottom-right of the 320x240 panel.
constexpr uint16_t kEchoQuadrants[4] = {0xF800, 0x07E0, 0x001F, 0x8410};

// Checks every pixel of a screenshot of the echo sketch's panel.
inline void expectEchoPattern(const std::string& path) {
    std::string error;
    const auto image = readBmp(path, &error);
    ASSERT_TRUE(image) << path << ": " << error;
    ASSERT_EQ(image->width, 320);
    ASSERT_EQ(image->height, 240);
    int wrong = 0;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) wrong += image->rgb565(x, y) != kEchoQuadrants[(y / 120) * 2 + x / 160];
    }
    EXPECT_EQ(wrong, 0) << path;
}

}  // namespace zt
