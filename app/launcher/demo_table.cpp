/*
 * Ties each demo's id, tile texts and colour to its setup and loop functions, and finds a row by a
 * linear scan over the ids.
 */
#include "demo_table.h"

#include <cstring>

#include "bubble-pop.h"
#include "life.h"
#include "plasma.h"
#include "starfield.h"
#include "touch-paint.h"

namespace launcher {

// A sixth row would not compile, but a row too few leaves null pointers that findDemo would pass
// to strcmp.
const Demo kDemos[kDemoCount] = {
    {"touch-paint", "Paint", "finger painting", 0xF81F, demo_touch_paint_setup, demo_touch_paint_loop},
    {"plasma", "Plasma", "touch moves the ripple", 0x07FF, demo_plasma_setup, demo_plasma_loop},
    {"starfield", "Starfield", "hold to warp", 0xFFFF, demo_starfield_setup, demo_starfield_loop},
    {"life", "Life", "touch adds cells", 0x07E0, demo_life_setup, demo_life_loop},
    {"bubble-pop", "Bubble Pop", "tap the bubbles", 0xFFE0, demo_bubble_pop_setup, demo_bubble_pop_loop},
};

// Case counts, and the empty id of a script without a demo line matches no row.
const Demo* findDemo(const char* id) {
    for (const Demo& demo : kDemos) {
        if (std::strcmp(demo.id, id) == 0) {
            return &demo;
        }
    }
    return nullptr;
}

}  // namespace launcher
