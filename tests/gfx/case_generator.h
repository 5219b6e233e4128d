// A fixed pseudo-random sequence, so that generated test cases are the same every run.
#pragma once
#include <cstdint>

namespace gfxtest {

class CaseGenerator {
public:
    int16_t between(int lowest, int highest) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        const auto spread = static_cast<uint64_t>(highest - lowest + 1);
        return static_cast<int16_t>(lowest + static_cast<int>((state_ >> 33) % spread));
    }

private:
    uint64_t state_ = 0x5EED;
};

}  // namespace gfxtest
