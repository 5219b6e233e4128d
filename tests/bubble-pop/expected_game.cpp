/*
 * Works out a bubble-pop game from its seed and tick numbers alone, without looking at the panel.
 * A spawn stores its random values in a flight, and the flight's place at a tick is then computed
 * from its spawn tick instead of being stepped along. Flights stay in the list with an end tick
 * once they are gone, so an index stays valid until restart. Ticks must be played once each in
 * rising order, because the score and the spawn sequence carry over between calls.
 */
#include "expected_game.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace bubble_test {
namespace {

constexpr unsigned long kSeed = 2026;
constexpr uint16_t kBubbleColours[] = {0xF81F, 0x07FF, 0xFFE0, 0x07E0, 0xFD20};
constexpr size_t kBubbleSlots = 10;
// Ranges of the spawn's random calls, as random(min, max) takes them (max excluded).
constexpr long kRadiusFrom = 10, kRadiusTo = 22;
constexpr long kRiseFrom = 10, kRiseTo = 22;
constexpr long kPhaseTo = 100;
constexpr long kSideGap = 4;
constexpr int32_t kSubpixels = 16;
constexpr int16_t kLastEscapeRow = 13;
constexpr uint32_t kPopValue = 30;
constexpr uint32_t kPointsPerBonus = 5;
constexpr uint32_t kMaxBonus = 30;

}  // namespace

SpawnSequence::SpawnSequence(int16_t width) : random_(kSeed), width_(width) {}

// The order of the draws matters: the column's range depends on the radius, and a swapped or added
// draw would shift the values after it. With width 320 and radius 10 the column falls in 14 to
// 305.
SpawnValues SpawnSequence::next() {
    SpawnValues v{};
    v.radius = static_cast<int16_t>(random_.between(kRadiusFrom, kRadiusTo));
    v.column = static_cast<int16_t>(random_.between(v.radius + kSideGap, width_ - v.radius - kSideGap));
    v.baseRise = static_cast<int16_t>(random_.between(kRiseFrom, kRiseTo));
    v.phase = static_cast<int16_t>(random_.between(0, kPhaseTo));
    v.colour = kBubbleColours[random_.between(0, static_cast<long>(std::size(kBubbleColours)))];
    return v;
}

int16_t Flight::rowAfterMove(uint32_t tick) const {
    // The bubble already moves in its spawn frame, hence the + 1. From row 250 with rise 10, the
    // first move gives (4000 - 10) / 16 = 249.
    const auto moves = static_cast<int32_t>(tick - spawnTick + 1);
    return static_cast<int16_t>((startRow * kSubpixels - moves * rise) / kSubpixels);
}

int16_t Flight::wobbledColumn(uint32_t tick) const {
    const float f = static_cast<float>(tick + static_cast<uint32_t>(values.phase));
    return static_cast<int16_t>(sinf(f * 0.08f) * 3.0f + static_cast<float>(values.column));
}

Point Flight::drawnAt(uint32_t tick) const {
    // A bubble that pops or escapes is not drawn again in that frame.
    const uint32_t lastDrawn = endTick == kNever ? tick : std::min(tick, endTick - 1);
    // Covers callers that ask about the tick before the spawn, and a bubble that ended in its own
    // spawn tick.
    if (tick < spawnTick || lastDrawn < spawnTick) return {values.column, startRow};
    return {wobbledColumn(lastDrawn), rowAfterMove(lastDrawn)};
}

ExpectedGame::ExpectedGame(int16_t width, int16_t height) : width_(width), height_(height), sequence_(width) {}

void ExpectedGame::restart() {
    flights_.clear();
    pops_.clear();
    score_ = 0;
    escaped_ = 0;
    over_ = false;
    lastEscapeTick_ = kNever;
}

size_t ExpectedGame::activeCount() const {
    return static_cast<size_t>(
        std::count_if(flights_.begin(), flights_.end(), [](const Flight& f) { return f.endTick == kNever; }));
}

void ExpectedGame::spawn(uint32_t tick) {
    Flight flight{};
    flight.values = sequence_.next();
    flight.rise = static_cast<int16_t>(flight.values.baseRise + std::min(score_ / kPointsPerBonus, kMaxBonus));
    flight.startRow = static_cast<int16_t>(height_ + flight.values.radius);
    flight.spawnTick = tick;
    flights_.push_back(flight);
}

void ExpectedGame::escapeBubbles(uint32_t tick) {
    for (Flight& f : flights_) {
        if (f.endTick != kNever || f.values.radius + f.rowAfterMove(tick) > kLastEscapeRow) continue;
        f.endTick = tick;
        ++escaped_;
        lastEscapeTick_ = tick;
        // Flights later in the list stay open after the losing escape, so the count stops at ten.
        if (escaped_ >= kEscapesToLose) {
            over_ = true;
            return;
        }
    }
}

void ExpectedGame::play(uint32_t tick, const std::vector<size_t>& pops) {
    // Slots are counted before this tick's pops and escapes, so one freed now has to wait for the
    // next spawn tick.
    if (tick % kSpawnEvery == 0 && activeCount() < kBubbleSlots) spawn(tick);
    for (size_t i : pops) {
        Flight& f = flights_.at(i);
        pops_.push_back({f.drawnAt(tick - 1), f.values.colour, tick});
        f.endTick = tick;
        f.popped = true;
        score_ += kPopValue - static_cast<uint32_t>(f.values.radius);
    }
    escapeBubbles(tick);
}

std::vector<size_t> ExpectedGame::activeAfter(uint32_t tick) const {
    std::vector<size_t> active;
    for (size_t i = 0; i < flights_.size(); ++i) {
        const Flight& f = flights_[i];
        if (f.spawnTick <= tick && (f.endTick == kNever || f.endTick > tick)) active.push_back(i);
    }
    return active;
}

}  // namespace bubble_test
