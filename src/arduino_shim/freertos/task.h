// The calls of the sketch's own task: waiting, yielding and the tick count.
#pragma once
#include "FreeRTOS.h"

void vTaskDelay(TickType_t ticks);
TickType_t xTaskGetTickCount();
BaseType_t xPortGetCoreID();
#define taskYIELD() yield()
void yield();
