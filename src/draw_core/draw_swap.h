// Copying RGB565 pixels with the two bytes of each exchanged: the form in
// which panels receive them and sprites keep them. Runs on the widest vector
// unit the processor has, as this is the hot loop of every image push.
#pragma once
#include <cstddef>
#include <cstdint>

namespace drawcore {

void copySwapped(const uint16_t* from, uint16_t* to, size_t count);

}  // namespace drawcore
