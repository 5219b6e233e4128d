// Conway's Game of Life on a torus of 4 x 4-pixel cells. Cells carry an age whose
// colour shows how long they have lived; touching paints live cells around the
// finger and a tap in the top-left corner throws a fresh random pattern.
#include "life.h"

#include <algorithm>
#include <iterator>

#include "tresk_board.h"

namespace {

struct AgeBand {
    uint8_t firstAge;
    uint16_t colour;
};

// Ages from firstAge up to the next band's firstAge share one colour.
constexpr AgeBand kAgeBands[] = {
    {0, 0x0000},   // dead
    {1, 0xFFFF},   // newborn: white
    {3, 0x7F3F},   // pale blue
    {8, 0x3C7F},   // mid blue
    {20, 0x69F9},  // violet
};

constexpr unsigned long kSeed = 42;
constexpr long kAlivePercent = 28;
constexpr long kPaintOdds = 3;  // a painted cell turns alive unless random(kPaintOdds) is 0
constexpr int16_t kCellPitch = 4;
constexpr int16_t kCellSide = 3;  // the fourth row and column stay black as gaps
constexpr int16_t kReseedCorner = 24;
constexpr uint32_t kReportEvery = 100;
constexpr uint32_t kReseedDelayMs = 300;
constexpr uint32_t kPaintDelayMs = 10;
constexpr uint32_t kFrameDelayMs = 60;
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kWhite = 0xFFFF;

int16_t columns;
int16_t rows;
life::Grid cells[2];
// The buffer on the panel; it survives a restart of the demo.
uint8_t current = 0;
uint32_t generation = 0;

void drawCell(int16_t c, int16_t r, uint16_t colour) {
    tresk::display.fillRect(kCellPitch * c, kCellPitch * r, kCellSide, kCellSide, colour);
}

// One random call per cell, row by row, into the shown buffer.
void seedCells() {
    for (int16_t r = 0; r < rows; ++r) {
        for (int16_t c = 0; c < columns; ++c) {
            const bool alive = random(100) < kAlivePercent;
            cells[current][r][c] = alive ? 1 : 0;
            drawCell(c, r, alive ? kWhite : kBlack);
        }
    }
}

bool inGrid(int16_t c, int16_t r) { return c >= 0 && c < columns && r >= 0 && r < rows; }

// The 3 x 3 cells around (c, r), clipped to the grid; random calls only for cells inside it.
void paintAround(int16_t c, int16_t r) {
    for (int16_t rr = r - 1; rr <= r + 1; ++rr) {
        for (int16_t cc = c - 1; cc <= c + 1; ++cc) {
            if (inGrid(cc, rr) && random(kPaintOdds) != 0) {
                cells[current][rr][cc] = 1;
                drawCell(cc, rr, kWhite);
            }
        }
    }
}

void reseed() {
    generation = 0;
    seedCells();
}

// Paints every kPaintDelayMs until the finger lifts; a touch in the corner reseeds once instead.
void touchStep(int16_t tx, int16_t ty) {
    do {
        if (tx < kReseedCorner && ty < kReseedCorner) {
            reseed();
            delay(kReseedDelayMs);
            return;
        }
        paintAround(tx / kCellPitch, ty / kCellPitch);
        delay(kPaintDelayMs);
    } while (tresk::readTouch(tx, ty));
}

// Redraws only the cells whose colour class changed between the two buffers.
void redrawChanges(const life::Grid& before, const life::Grid& after) {
    for (int16_t r = 0; r < rows; ++r) {
        for (int16_t c = 0; c < columns; ++c) {
            const uint16_t colour = life::colourForAge(after[r][c]);
            if (colour != life::colourForAge(before[r][c])) {
                drawCell(c, r, colour);
            }
        }
    }
}

void computeGeneration() {
    const uint8_t next = 1 - current;
    life::nextGeneration(cells[current], cells[next], columns, rows);
    redrawChanges(cells[current], cells[next]);
    current = next;
    ++generation;
}

uint8_t nextAge(uint8_t age, int neighbours) {
    const bool alive = neighbours == 3 || (neighbours == 2 && age != 0);
    return alive ? static_cast<uint8_t>(age + (age < life::kMaxAge)) : 0;
}

// Live cells of one column of three rows, per column, with the torus wrap folded in:
// sums[0] is the last column and sums[columns + 1] the first, so that the neighbourhood
// of column c is sums[c] + sums[c + 1] + sums[c + 2] without any wrap test.
void columnSums(const uint8_t* up, const uint8_t* mid, const uint8_t* down, int16_t count,
                uint8_t* sums) {
    for (int16_t c = 0; c < count; ++c) {
        sums[c + 1] = static_cast<uint8_t>((up[c] != 0) + (mid[c] != 0) + (down[c] != 0));
    }
    sums[0] = sums[count];
    sums[count + 1] = sums[1];
}

}  // namespace

namespace life {

bool nextGeneration(const Grid& from, Grid& to, int16_t columns, int16_t rows) {
    if (columns < 1 || columns > kMaxColumns || rows < 1 || rows > kMaxRows) {
        return false;
    }
    uint8_t sums[kMaxColumns + 2];
    for (int16_t r = 0; r < rows; ++r) {
        const uint8_t* mid = from[r];
        columnSums(from[(r + rows - 1) % rows], mid, from[(r + 1) % rows], columns, sums);
        for (int16_t c = 0; c < columns; ++c) {
            const int neighbours = sums[c] + sums[c + 1] + sums[c + 2] - (mid[c] != 0);
            to[r][c] = nextAge(mid[c], neighbours);
        }
    }
    return true;
}

uint16_t colourForAge(uint8_t age) {
    // The first band starts at age 0, so the search always finds one.
    const auto band = std::find_if(std::rbegin(kAgeBands), std::rend(kAgeBands),
                                   [age](const AgeBand& b) { return b.firstAge <= age; });
    return band->colour;
}

}  // namespace life

void demo_life_setup() {
    tresk::beginBoard();
    Serial.println("ZEPA life: touch to add cells, tap top-left to reseed");
    randomSeed(kSeed);
    columns = std::min<int16_t>(tresk::display.width() / kCellPitch, life::kMaxColumns);
    rows = std::min<int16_t>(tresk::display.height() / kCellPitch, life::kMaxRows);
    generation = 0;
    seedCells();
}

void demo_life_loop() {
    int16_t tx = 0;
    int16_t ty = 0;
    if (tresk::readTouch(tx, ty)) {
        touchStep(tx, ty);
    } else {
        computeGeneration();
    }
    if (generation % kReportEvery == 0) {
        Serial.printf("life: generation %lu\n", static_cast<unsigned long>(generation));
    }
    delay(kFrameDelayMs);
}
