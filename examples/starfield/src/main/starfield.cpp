// Placeholder until the sketch lands.
#include "starfield.h"

void demo_starfield_setup() {}
void demo_starfield_loop() {}
