// Demo sketch "plasma": one setup call when started, then one loop call per launcher pass.
#pragma once

void demo_plasma_setup();
void demo_plasma_loop();
