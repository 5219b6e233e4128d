// Demo sketch "life": one setup call when started, then one loop call per launcher pass.
#pragma once
#include <cstdint>

void demo_life_setup();
void demo_life_loop();

namespace life {

// The grid of the largest panel (480 x 320 in 4 x 4 cells); smaller panels use the top-left part.
constexpr int16_t kMaxColumns = 120;
constexpr int16_t kMaxRows = 80;
// A live cell's age runs from 1 (born or painted) up to this cap; 0 is a dead cell.
constexpr uint8_t kMaxAge = 250;

using Grid = uint8_t[kMaxRows][kMaxColumns];

// One generation of Conway's rules on a columns x rows torus of ages: `from` is only read,
// the used part of `to` is fully written. False, with nothing written, for a size outside
// 1 .. kMaxColumns by 1 .. kMaxRows.
bool nextGeneration(const Grid& from, Grid& to, int16_t columns, int16_t rows);

// The colour that shows a cell's age.
uint16_t colourForAge(uint8_t age);

}  // namespace life
