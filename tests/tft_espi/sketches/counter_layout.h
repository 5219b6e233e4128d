// Where the counter sketch puts things, shared with its test's expected screen.
#pragma once
#include <TFT_eSPI.h>

namespace counter_layout {

constexpr int kStartValue = 5;
constexpr int kSpriteWidth = 120;
constexpr int kSpriteHeight = 40;
constexpr int kSpriteY = 80;
constexpr int kButtonY = 170;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 50;
constexpr int kButtonSpacing = 70;

inline int spriteX(int width) { return width / 2 - kSpriteWidth / 2; }
inline int buttonX(int width, int index) { return width / 2 + (index == 0 ? -kButtonSpacing : kButtonSpacing); }

}  // namespace counter_layout
