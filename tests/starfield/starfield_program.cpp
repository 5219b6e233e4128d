// The starfield demo alone as a board program, to drive it end to end.
#include "starfield.h"
#include "zepa.h"

void setup() { demo_starfield_setup(); }
void loop() { demo_starfield_loop(); }
