// Demo sketch "touch-paint": one setup call when started, then one loop call per launcher pass.
#pragma once

void demo_touch_paint_setup();
void demo_touch_paint_loop();
