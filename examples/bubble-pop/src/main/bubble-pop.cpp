// Placeholder until the sketch lands.
#include "bubble-pop.h"

void demo_bubble_pop_setup() {}
void demo_bubble_pop_loop() {}
