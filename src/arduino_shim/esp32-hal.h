// The hardware layer under Arduino.h: time, pins, PWM and the analog input.
#pragma once
#include <stdint.h>

#include "esp32-hal-adc.h"
#include "esp32-hal-gpio.h"
#include "esp32-hal-ledc.h"
#include "esp_attr.h"

#ifndef ARDUINO_ISR_ATTR
#define ARDUINO_ISR_ATTR
#endif

unsigned long millis();
unsigned long micros();
void delay(uint32_t ms);
void delayMicroseconds(uint32_t us);
void yield();
