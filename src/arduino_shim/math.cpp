// Arithmetic helpers: random numbers from the simulator's own generator, map
// in the board's 32-bit arithmetic, and makeWord.
#include <cstdint>

#include "Arduino.h"

namespace {

uint32_t randomState = 0x9E3779B9u;

uint32_t nextRandom() {
    uint32_t x = randomState;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    randomState = x;
    return x;
}

// A bound whose low 32 bits are zero cannot divide; the full 32-bit range is
// the closest meaningful span, so the value is the generator's output itself.
uint64_t randomBelow(uint32_t span) {
    const uint32_t x = nextRandom();
    return span == 0 ? x : x % span;
}

// The board's 32-bit long: sums and products wrap.
int32_t wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }

}  // namespace

long random(long max) {
    if (max <= 0) return 0;
    return static_cast<long>(randomBelow(static_cast<uint32_t>(max)));
}

long random(long min, long max) {
    if (max <= min) return min;
    const uint32_t span = static_cast<uint32_t>(static_cast<unsigned long>(max) - static_cast<unsigned long>(min));
    return static_cast<long>(static_cast<unsigned long>(min) + randomBelow(span));
}

void randomSeed(unsigned long seed) {
    const uint32_t low = static_cast<uint32_t>(seed);
    if (low != 0) randomState = low;
}

// (x - inLow) * (outHigh - outLow) / (inHigh - inLow) + outLow, truncating and
// unclamped; an empty input range gives -1.
long map(long x, long inLow, long inHigh, long outLow, long outHigh) {
    const int32_t run = wrap(int64_t{wrap(inHigh)} - wrap(inLow));
    if (run == 0) return -1;
    const int32_t rise = wrap(int64_t{wrap(outHigh)} - wrap(outLow));
    const int32_t delta = wrap(int64_t{wrap(x)} - wrap(inLow));
    const int32_t product = wrap(int64_t{delta} * rise);
    const int32_t quotient = run == -1 ? wrap(-int64_t{product}) : product / run;
    return wrap(int64_t{quotient} + wrap(outLow));
}

uint16_t makeWord(uint16_t w) { return w; }
uint16_t makeWord(uint8_t high, uint8_t low) { return static_cast<uint16_t>((high << 8) | low); }
