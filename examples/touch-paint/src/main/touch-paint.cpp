// Placeholder until the sketch lands.
#include "touch-paint.h"

void demo_touch_paint_setup() {}
void demo_touch_paint_loop() {}
