// IDF system calls that sketches use: restart, random numbers, MAC addresses, the timer.
#pragma once
#include <stdint.h>

#include "esp_err.h"
#include "esp_mac.h"
#include "esp_random.h"
#include "esp_timer.h"

[[noreturn]] void esp_restart();
uint32_t esp_get_free_heap_size();
