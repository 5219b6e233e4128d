// The generation step and the age colours on their own: known patterns on the torus,
// the age cap, and agreement with the cell-by-cell reference on random grids.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "life.h"
#include "life_reference.h"

namespace {

using Cell = std::pair<int, int>;  // column, row
using Cells = std::set<Cell>;

constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kPaleBlue = 0x7F3F;
constexpr uint16_t kViolet = 0x69F9;

// Two generation buffers of one grid size, swapped after every step as the demo does.
class Torus {
public:
    // make_unique zeroes both buffers, so a new torus has only dead cells.
    Torus(int16_t columns, int16_t rows)
        : columns_(columns), rows_(rows), grids_(std::make_unique<life::Grid[]>(2)) {}

    // The remainder of a negative number is negative in C++, hence the second step: with 10
    // columns, -1 gives -1, then 9, then 9.
    int wrapC(int c) const { return (c % columns_ + columns_) % columns_; }
    int wrapR(int r) const { return (r % rows_ + rows_) % rows_; }

    void set(const Cells& cells, uint8_t age = 1) {
        for (const auto& [c, r] : cells) {
            // A Cell is column first, but the grid is indexed row first.
            grids_[current_][wrapR(r)][wrapC(c)] = age;
        }
    }
    uint8_t age(int c, int r) const { return grids_[current_][wrapR(r)][wrapC(c)]; }

    void step(int generations = 1) {
        for (int i = 0; i < generations; ++i) {
            // The step reads one buffer and writes the other, so no cell sees a neighbour that is
            // already updated. A failed ASSERT leaves only step(), not the calling test, and the
            // buffers stay unswapped.
            ASSERT_TRUE(life::nextGeneration(grids_[current_], grids_[1 - current_], columns_, rows_));
            current_ = 1 - current_;
        }
    }

    Cells alive() const {
        Cells cells;
        for (int r = 0; r < rows_; ++r) {
            for (int c = 0; c < columns_; ++c) {
                if (age(c, r) != 0) {
                    cells.emplace(c, r);
                }
            }
        }
        return cells;
    }

    // Copies only the first columns_ cells of each row, because a grid row can be wider than this
    // torus. The result has the layout that life_reference::nextGeneration takes.
    std::vector<uint8_t> ages() const {
        std::vector<uint8_t> flat;
        for (int r = 0; r < rows_; ++r) {
            flat.insert(flat.end(), grids_[current_][r], grids_[current_][r] + columns_);
        }
        return flat;
    }

    // flat must hold at least columns_ * rows_ ages, row by row; its length is not checked.
    void load(const std::vector<uint8_t>& flat) {
        for (int r = 0; r < rows_; ++r) {
            std::copy_n(flat.begin() + r * columns_, columns_, grids_[current_][r]);
        }
    }

    // Cells moved by (dc, dr), wrapped onto this torus.
    Cells shifted(const Cells& cells, int dc, int dr) const {
        Cells moved;
        for (const auto& [c, r] : cells) {
            moved.emplace(wrapC(c + dc), wrapR(r + dr));
        }
        return moved;
    }

private:
    int16_t columns_;
    int16_t rows_;
    std::unique_ptr<life::Grid[]> grids_;
    int current_ = 0;
};

TEST(LifeColours, FollowTheAgeBands) {
    struct Case {
        uint8_t age;
        uint16_t colour;
    };
    // The ages lie on both sides of each change of colour: 2 and 3, 7 and 8, 19 and 20.
    const Case cases[] = {{0, 0x0000}, {1, kWhite},     {2, kWhite},   {3, kPaleBlue}, {7, kPaleBlue},
                          {8, 0x3C7F}, {19, 0x3C7F},    {20, kViolet}, {250, kViolet}};
    for (const Case& c : cases) {
        // int{} makes the age print as a number; a uint8_t would print as a character.
        EXPECT_EQ(life::colourForAge(c.age), c.colour) << "age " << int{c.age};
    }
}

// Also across the corner of the torus, where all three of its cells wrap.
TEST(LifeRules, BlinkerOscillatesWithAgeingMiddleAndNewbornEnds) {
    const Cell centres[] = {{5, 4}, {0, 0}};
    for (const auto& [cx, cy] : centres) {
        Torus torus(10, 8);
        const Cells across = torus.shifted({{-1, 0}, {0, 0}, {1, 0}}, cx, cy);
        const Cells upright = torus.shifted({{0, -1}, {0, 0}, {0, 1}}, cx, cy);
        torus.set(across);
        for (int generation = 1; generation <= 6; ++generation) {
            torus.step();
            const bool odd = generation % 2 == 1;
            // Offset from the centre to one end, the other end being its opposite. Around (5, 4)
            // the ends are (5, 3) and (5, 5) after odd generations, (4, 4) and (6, 4) after even
            // ones.
            const int endDc = odd ? 0 : 1;
            const int endDr = odd ? 1 : 0;
            EXPECT_EQ(torus.alive(), odd ? upright : across) << "generation " << generation;
            // The centre has two neighbours in every generation, so it never dies and gains a year
            // each step from age 1. The ends die and are born anew each time, so they stay at 1.
            EXPECT_EQ(torus.age(cx, cy), 1 + generation);
            EXPECT_EQ(torus.age(cx - endDc, cy - endDr), 1);
            EXPECT_EQ(torus.age(cx + endDc, cy + endDr), 1);
            if (generation == 2) {
                EXPECT_EQ(life::colourForAge(torus.age(cx, cy)), kPaleBlue);
                EXPECT_EQ(life::colourForAge(torus.age(cx + 1, cy)), kWhite);
            }
        }
    }
}

// A glider moves one cell right and one down every four generations; started at the
// bottom-right corner it comes back on the left and at the top.
TEST(LifeRules, GliderWrapsAroundBothEdgesOnBothPanelGrids) {
    const Cell sizes[] = {{80, 60}, {120, 80}};
    for (const auto& [columns, rows] : sizes) {
        Torus torus(static_cast<int16_t>(columns), static_cast<int16_t>(rows));
        // Puts the glider's 3 x 3 box into the last three columns and rows, 77 to 79 and 57 to 59
        // on the 80 x 60 grid, so the first period already crosses both edges.
        const Cells glider = torus.shifted({{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}, columns - 3, rows - 3);
        torus.set(glider);
        for (int periods = 1; periods <= 6; ++periods) {
            torus.step(4);
            EXPECT_EQ(torus.alive(), torus.shifted(glider, periods, periods))
                << columns << " x " << rows << " after " << 4 * periods << " generations";
        }
    }
}

TEST(LifeRules, StillLifeAgesUpToTwoHundredFifty) {
    struct Case {
        int generations;  // since painting, at age 1
        uint8_t age;
    };
    // The counts are totals since painting and must not decrease, as the loop steps only the
    // difference: from 1 to 18 it takes 17 steps. After 249 generations the age is 1 + 249 = 250,
    // and at 300 it is still 250.
    const Case cases[] = {{1, 2}, {18, 19}, {19, 20}, {248, 249}, {249, 250}, {300, 250}};
    Torus torus(10, 8);
    // In a 2 x 2 block each cell has three living neighbours and no dead cell beside it has three,
    // so only the ages change.
    torus.set({{2, 2}, {3, 2}, {2, 3}, {3, 3}});
    int done = 0;
    for (const Case& c : cases) {
        torus.step(c.generations - done);
        done = c.generations;
        EXPECT_EQ(torus.age(2, 2), c.age) << "after " << c.generations;
        EXPECT_EQ(torus.age(3, 3), c.age) << "after " << c.generations;
    }
    EXPECT_EQ(life::colourForAge(torus.age(2, 3)), kViolet);
}

// Random grids of mixed ages, tiny ones where the wrapped neighbours coincide with the
// cell or with each other, and the panel grids.
TEST(LifeRules, AgreesWithTheCellByCellReference) {
    // 120 x 80 is the largest size the step accepts; the next test shows 121 columns and 81 rows
    // refused.
    const Cell sizes[] = {{1, 1}, {1, 4}, {4, 1}, {2, 2}, {3, 5}, {7, 3}, {80, 60}, {119, 79}, {120, 80}};
    // The fixed seed gives the same grids on every run, so a failure can be repeated.
    std::mt19937 generator(2024);
    std::uniform_int_distribution<int> anyAge(1, 250);
    std::bernoulli_distribution alive(0.4);
    for (const auto& [columns, rows] : sizes) {
        std::vector<uint8_t> ages(static_cast<size_t>(columns) * rows);
        for (uint8_t& age : ages) {
            age = alive(generator) ? static_cast<uint8_t>(anyAge(generator)) : 0;
        }
        Torus torus(static_cast<int16_t>(columns), static_cast<int16_t>(rows));
        torus.load(ages);
        for (int generation = 1; generation <= 8; ++generation) {
            torus.step();
            ages = life_reference::nextGeneration(ages, columns, rows);
            ASSERT_EQ(torus.ages(), ages) << columns << " x " << rows << ", generation " << generation;
        }
    }
}

TEST(LifeRules, RefusesSizesOutsideTheGridAndWritesNothing) {
    const Cell sizes[] = {{0, 10}, {10, 0}, {-1, 5}, {121, 80}, {120, 81}};
    auto grids = std::make_unique<life::Grid[]>(2);
    // Three living cells in a row, so that the source is not an empty grid.
    grids[0][0][0] = 1;
    grids[0][0][1] = 1;
    grids[0][0][2] = 1;
    for (const auto& [columns, rows] : sizes) {
        // The target is filled anew for each size, so a write made for one size cannot be blamed
        // on the next. Cells are single bytes, which is why sizeof serves as their number.
        std::fill(&grids[1][0][0], &grids[1][0][0] + sizeof(life::Grid), uint8_t{0xAB});
        EXPECT_FALSE(life::nextGeneration(grids[0], grids[1], static_cast<int16_t>(columns),
                                          static_cast<int16_t>(rows)))
            << columns << " x " << rows;
        // Every byte must still hold the fill value, including those outside the size asked for.
        EXPECT_EQ(std::count(&grids[1][0][0], &grids[1][0][0] + sizeof(life::Grid), uint8_t{0xAB}),
                  static_cast<long>(sizeof(life::Grid)));
    }
}

}  // namespace
