// Colours (RGB565) and shared texts of the launcher's screens.
#pragma once
#include <cstdint>

namespace launcher {

constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kYellow = 0xFFE0;
constexpr uint16_t kLightGrey = 0x9CF3;
constexpr uint16_t kMidGrey = 0x7BEF;
constexpr uint16_t kOrange = 0xFD20;
constexpr uint16_t kRed = 0xF800;
constexpr uint16_t kCyan = 0x07FF;

// The last line of every information screen.
constexpr const char* kTapForMenu = "Tap or press M for the menu.";

}  // namespace launcher
