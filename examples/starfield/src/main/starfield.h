// Demo sketch "starfield": one setup call when started, then one loop call per launcher pass.
#pragma once

void demo_starfield_setup();
void demo_starfield_loop();
