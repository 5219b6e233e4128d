// Watches the two runtime calls that the drawing layer makes but whose effect
// cannot be read back: dirty marks and panel attachments. The test programs are
// linked with the runtime's zepa::markDirty and zepa::attachPanel wrapped
// (see CMakeLists.txt), so every call from the layer passes through here first.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace spy {

struct Attach {
    std::string name;
    int16_t width;
    int16_t height;
};

// Dirty marks and attachments made since the last reset.
int dirtyMarks();
const std::vector<Attach>& attaches();
void reset();

}  // namespace spy
