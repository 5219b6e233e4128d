// The course of a bubble-pop game worked out from the game's published rules,
// independently of the sketch: which bubbles a game seeded with 2026 spawns,
// when, and where each one must be drawn at every tick.
#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "demo_check.h"

namespace bubble_test {

struct Point {
    int16_t x;
    int16_t y;
};

// What one spawn draws from the generator.
struct SpawnValues {
    int16_t radius;
    int16_t column;  // centre column before the wobble
    int16_t baseRise;
    int16_t phase;
    uint16_t colour;
};

// The bubbles of a game started right after seeding, in spawn order.
class SpawnSequence {
public:
    explicit SpawnSequence(int16_t width);
    SpawnValues next();

private:
    zt::ReferenceRandom random_;
    int16_t width_;
};

constexpr uint32_t kNever = std::numeric_limits<uint32_t>::max();

// One bubble from its spawn tick until it was popped or escaped.
struct Flight {
    SpawnValues values;
    int16_t rise;      // 1/16 pixel per frame: base speed plus the score bonus at its spawn
    int16_t startRow;  // the panel height plus the radius: just below the bottom edge
    uint32_t spawnTick;
    uint32_t endTick = kNever;  // the tick that popped it or in which it escaped
    bool popped = false;

    bool presentAt(uint32_t tick) const { return spawnTick <= tick && tick <= endTick; }
    // Where the bubble is drawn after the frame of that tick (before its spawn: the spawn point).
    Point drawnAt(uint32_t tick) const;
    int16_t rowAfterMove(uint32_t tick) const;
    int16_t wobbledColumn(uint32_t tick) const;
};

// A pop: where its burst of rays is centred and when it began.
struct Pop {
    Point centre;
    uint16_t colour;
    uint32_t tick;
};

// The game as the rules make it go, one played tick at a time.
class ExpectedGame {
public:
    ExpectedGame(int16_t width, int16_t height);

    // A new game after GAME OVER: the spawn sequence goes on where it was.
    void restart();
    // The frame of a played tick: a spawn on every 25th tick while a slot is free, then the
    // pops that the test's tap is meant to cause (indexes into flights()), then escapes.
    void play(uint32_t tick, const std::vector<size_t>& pops);

    const std::vector<Flight>& flights() const { return flights_; }
    const std::vector<Pop>& pops() const { return pops_; }
    // Indexes of the flights on the panel after the frame of the tick.
    std::vector<size_t> activeAfter(uint32_t tick) const;
    uint32_t score() const { return score_; }
    unsigned escaped() const { return escaped_; }
    bool over() const { return over_; }
    uint32_t lastEscapeTick() const { return lastEscapeTick_; }

    int16_t width() const { return width_; }
    int16_t height() const { return height_; }

private:
    size_t activeCount() const;
    void spawn(uint32_t tick);
    void escapeBubbles(uint32_t tick);

    int16_t width_;
    int16_t height_;
    SpawnSequence sequence_;
    std::vector<Flight> flights_;
    std::vector<Pop> pops_;
    uint32_t score_ = 0;
    unsigned escaped_ = 0;
    bool over_ = false;
    uint32_t lastEscapeTick_ = kNever;
};

// Rows 0 to 13 are the score bar, row 14 the separator.
constexpr int16_t kFirstFieldRow = 15;
constexpr uint32_t kSpawnEvery = 25;
constexpr unsigned kEscapesToLose = 10;
constexpr uint32_t kBurstFrames = 7;
constexpr int16_t kRayReach = 21;

}  // namespace bubble_test
