// The hardware random number generator: independent of random() and its seed.
#pragma once
#include <stddef.h>
#include <stdint.h>

uint32_t esp_random();
void esp_fill_random(void* buffer, size_t length);
