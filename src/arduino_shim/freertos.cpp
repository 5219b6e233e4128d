// The sketch's task: one tick is one millisecond.
#include "Arduino.h"

void vTaskDelay(TickType_t ticks) { delay(ticks * portTICK_PERIOD_MS); }

TickType_t xTaskGetTickCount() { return static_cast<TickType_t>(millis() / portTICK_PERIOD_MS); }

BaseType_t xPortGetCoreID() { return 1; }
