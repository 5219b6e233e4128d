// The touch-paint demo as a program of its own, for end-to-end runs of the sketch.
#include "touch-paint.h"
#include "zepa.h"

void setup() { demo_touch_paint_setup(); }
void loop() { demo_touch_paint_loop(); }
