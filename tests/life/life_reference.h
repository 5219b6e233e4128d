// A plain model of the Life demo for the tests: the board's random numbers from the
// demo's seed, the rules written cell by cell as stated, and the picture they give.
#pragma once
#include <cstdint>
#include <vector>

#include "demo_check.h"

namespace life_reference {

// One generation by the letter of the rules: count the eight wrapped neighbours, then
// birth, survival with ageing up to 250, or death.
std::vector<uint8_t> nextGeneration(const std::vector<uint8_t>& ages, int columns, int rows);

class LifeModel {
public:
    LifeModel(int columns, int rows);

    // Seeding from the continuing random sequence: random(100) < 28 per cell, row by row.
    void seed();
    void step() { ages_ = nextGeneration(ages_, columns_, rows_); }
    // One painting pass over the 3 x 3 cells around (c, r) that lie inside the grid.
    void paint(int c, int r);

    // The panel: every cell a 3 x 3 square in its age's colour, gaps black.
    std::vector<uint16_t> picture(int width, int height) const;
    uint8_t age(int c, int r) const { return ages_[r * columns_ + c]; }
    zt::ReferenceRandom& random() { return random_; }

private:
    int columns_;
    int rows_;
    std::vector<uint8_t> ages_;
    zt::ReferenceRandom random_{42};
};

}  // namespace life_reference
