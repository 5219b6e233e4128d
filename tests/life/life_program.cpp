// The Life demo alone as a board program, to drive it end to end.
#include "life.h"
#include "zepa.h"

void setup() { demo_life_setup(); }
void loop() { demo_life_loop(); }
