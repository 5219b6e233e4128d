#include "panel_spy.h"

namespace spy {
namespace {
int marks = 0;
std::vector<Attach> attached;
}  // namespace

int dirtyMarks() { return marks; }
const std::vector<Attach>& attaches() { return attached; }

void reset() {
    marks = 0;
    attached.clear();
}

}  // namespace spy

// The linker's --wrap names: calls to the runtime's functions arrive at
// __wrap_<symbol>, and __real_<symbol> is the runtime's own definition.
extern "C" {
void __real__ZN4zepa9markDirtyEv();
void __real__ZN4zepa11attachPanelEPKcss(const char* name, int16_t width, int16_t height);

void __wrap__ZN4zepa9markDirtyEv() {
    ++spy::marks;
    __real__ZN4zepa9markDirtyEv();
}

void __wrap__ZN4zepa11attachPanelEPKcss(const char* name, int16_t width, int16_t height) {
    spy::attached.push_back({name ? name : "", width, height});
    __real__ZN4zepa11attachPanelEPKcss(name, width, height);
}
}
