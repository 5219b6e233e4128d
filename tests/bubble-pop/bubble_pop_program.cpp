// The bubble-pop demo as a program of its own, for end-to-end runs of the sketch.
#include "bubble-pop.h"
#include "zepa.h"

void setup() { demo_bubble_pop_setup(); }

void loop() { demo_bubble_pop_loop(); }
