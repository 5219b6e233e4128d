// Placeholder until the sketch lands.
#include "life.h"

void demo_life_setup() {}
void demo_life_loop() {}
