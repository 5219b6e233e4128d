// The plasma frame computed the plain way, pixel by pixel and straight from the rule, as the
// yardstick for the sketch's precomputed version.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "plasma.h"

namespace plasma_reference {

// The sketch's tables, built once.
const plasma::Tables& tables();

// The largest d with d * d <= d2, at most 255.
uint32_t rootByDefinition(uint64_t d2);

// Colour of pixel (x, y) in the frame of phase t with the ripple centred on (centreX, centreY).
uint16_t pixel(const plasma::Tables& tables, uint8_t t, int centreX, int centreY, int x, int y);

// The phase whose frame (width x height, ripple at the centre given) is what `shown` holds;
// none when no phase matches every pixel.
using PixelSource = std::function<uint16_t(int x, int y)>;
std::optional<uint8_t> phaseShown(const plasma::Tables& tables, int width, int height, int centreX,
                                  int centreY, const PixelSource& shown);

}  // namespace plasma_reference
