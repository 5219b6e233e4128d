// Placeholder until the sketch lands.
#include "plasma.h"

void demo_plasma_setup() {}
void demo_plasma_loop() {}
