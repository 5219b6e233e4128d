// Demo sketch "life": one setup call when started, then one loop call per launcher pass.
#pragma once

void demo_life_setup();
void demo_life_loop();
