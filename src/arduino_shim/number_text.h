// Digits of numbers in any base from 2 to 36, shared by Print and String.
#pragma once
#include <cstdint>
#include <string>

namespace arduino_text {

enum class Case { Lower, Upper };

// The digits of value in base (2 to 36; anything else counts as 10), no sign, no prefix.
std::string digits(uint64_t value, int base, Case letters);

// A signed value as the board's 32-bit two's complement.
uint32_t boardWord(int64_t value);

}  // namespace arduino_text
