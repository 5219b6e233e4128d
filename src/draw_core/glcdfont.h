#pragma once
#include <cstdint>

namespace zepa {

// 256 glyphs x 5 column bytes of the built-in 5x7 font.
extern const uint8_t kGlcdFont[1280];

}  // namespace zepa
