// Demo sketch "touch-paint": one setup call when started, then one loop call per launcher pass.
// A toolbar of eight colour swatches and a CLEAR button over a black canvas that the finger
// paints on; the chosen colour is kept when the demo is started again.
#pragma once

void demo_touch_paint_setup();
void demo_touch_paint_loop();
