// The two core calls the calibrated sketch needs that the Arduino layer of
// this tree does not offer yet; forced into its build only while they are missing.
#pragma once

#ifndef VSPI
#define VSPI 3
#endif

inline long map(long x, long inLo, long inHi, long outLo, long outHi) {
    return (x - inLo) * (outHi - outLo) / (inHi - inLo) + outLo;
}
