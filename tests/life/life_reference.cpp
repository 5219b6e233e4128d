/*
 * Works out which cells live, how old they are and what the panel shows, as a yardstick for the
 * demo. LifeModel keeps one flat list of ages, row by row; seed() and paint() change it with
 * numbers from one shared random sequence, and step() replaces it through nextGeneration(). The
 * sequence matches the board's only while the calls come in the demo's order. The colours come
 * from the demo's own colourForAge.
 */
#include "life_reference.h"

#include "life.h"

namespace life_reference {

std::vector<uint8_t> nextGeneration(const std::vector<uint8_t>& ages, int columns, int rows) {
    std::vector<uint8_t> next(ages.size());
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            int neighbours = 0;
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    // Adding rows keeps the index from going negative: in row 0 of 60, dr = -1
                    // gives 59 % 60 = 59.
                    const int nr = (r + dr + rows) % rows;
                    const int nc = (c + dc + columns) % columns;
                    neighbours += (dr != 0 || dc != 0) && ages[nr * columns + nc] != 0;
                }
            }
            const int age = ages[r * columns + c];
            int nextAge = 0;
            if (age == 0) {
                nextAge = neighbours == 3 ? 1 : 0;
            } else if (neighbours == 2 || neighbours == 3) {
                nextAge = age < 250 ? age + 1 : 250;
            }
            next[r * columns + c] = static_cast<uint8_t>(nextAge);
        }
    }
    return next;
}

LifeModel::LifeModel(int columns, int rows)
    : columns_(columns), rows_(rows), ages_(static_cast<size_t>(columns) * rows, 0) {}

void LifeModel::seed() {
    for (uint8_t& age : ages_) {
        age = random_.below(100) < 28 ? 1 : 0;
    }
}

void LifeModel::paint(int c, int r) {
    for (int rr = r - 1; rr <= r + 1; ++rr) {
        for (int cc = c - 1; cc <= c + 1; ++cc) {
            const bool inside = cc >= 0 && cc < columns_ && rr >= 0 && rr < rows_;
            // The order of the test matters: a cell outside the grid must not draw a number, or
            // the sequence would drift from the board's.
            if (inside && random_.below(3) != 0) {
                ages_[rr * columns_ + cc] = 1;
            }
        }
    }
}

std::vector<uint16_t> LifeModel::picture(int width, int height) const {
    std::vector<uint16_t> pixels(static_cast<size_t>(width) * height, 0);
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            const uint16_t colour = life::colourForAge(age(c, r));
            for (int y = 4 * r; y < 4 * r + 3; ++y) {
                for (int x = 4 * c; x < 4 * c + 3; ++x) {
                    pixels[y * width + x] = colour;
                }
            }
        }
    }
    return pixels;
}

}  // namespace life_reference
