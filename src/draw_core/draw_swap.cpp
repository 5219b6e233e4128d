#include "draw_swap.h"

#include <cstdint>

namespace drawcore {
namespace {

constexpr uintptr_t kVectorBytes = 32;

uint16_t swapped(uint16_t v) { return static_cast<uint16_t>((v << 8) | (v >> 8)); }

}  // namespace

// The first few pixels one by one until the target is aligned to a whole
// vector, so that no store of the main loop straddles two cache lines.
#if defined(__x86_64__) && defined(__linux__) && defined(__GNUC__)
__attribute__((target_clones("avx2", "default")))
#endif
void copySwapped(const uint16_t* from, uint16_t* to, size_t count) {
    size_t k = 0;
    while (k < count && reinterpret_cast<uintptr_t>(to + k) % kVectorBytes != 0) {
        to[k] = swapped(from[k]);
        ++k;
    }
    for (; k < count; ++k) to[k] = swapped(from[k]);
}

}  // namespace drawcore
