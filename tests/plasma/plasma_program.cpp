// The plasma demo as a program of its own, for end-to-end runs of the sketch.
#include "plasma.h"
#include "zepa.h"

void setup() { demo_plasma_setup(); }
void loop() { demo_plasma_loop(); }
