// Microseconds since the program started.
#pragma once
#include <stdint.h>

int64_t esp_timer_get_time();
