// Demo sketch "starfield": one setup call when started, then one loop call per launcher pass.
#pragma once
#include <cstdint>

void demo_starfield_setup();
void demo_starfield_loop();

namespace starfield {

// Colour of a star at depth z (1 to 1024): grey with a blue tint, brighter when nearer.
uint16_t starColour(int32_t z);

}  // namespace starfield
