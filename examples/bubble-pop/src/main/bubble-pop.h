// Demo sketch "bubble-pop": one setup call when started, then one loop call per launcher pass.
#pragma once

void demo_bubble_pop_setup();
void demo_bubble_pop_loop();
