// Digits of numbers in any base, shared by Print and String.
#include "number_text.h"

#include <algorithm>

namespace arduino_text {

std::string digits(uint64_t value, int base, Case letters) {
    if (base < 2 || base > 36) base = 10;
    const char* alphabet = letters == Case::Upper ? "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                  : "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string text;
    // Testing after the first digit makes zero print as "0". Digits come out lowest first: 26 in
    // base 16 yields A, then 1, and the reversal gives 1A.
    do {
        text += alphabet[value % static_cast<unsigned>(base)];
        value /= static_cast<unsigned>(base);
    } while (value != 0);
    std::reverse(text.begin(), text.end());
    return text;
}

// Keeps the low 32 bits, so -1 becomes 0xFFFFFFFF.
uint32_t boardWord(int64_t value) { return static_cast<uint32_t>(static_cast<uint64_t>(value)); }

}  // namespace arduino_text
