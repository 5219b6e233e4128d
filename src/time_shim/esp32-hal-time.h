// The time of day as the ESP32 core sets it: a time zone, NTP servers, and
// getLocalTime() waiting for the first synchronisation. Before that, time()
// counts from 1970 at start-up, as on the board.
#pragma once
#include <stdint.h>
#include <time.h>

void configTime(long gmtOffsetSeconds, int daylightOffsetSeconds, const char* server1,
                const char* server2 = nullptr, const char* server3 = nullptr);
void configTzTime(const char* tz, const char* server1, const char* server2 = nullptr, const char* server3 = nullptr);
bool getLocalTime(struct tm* info, uint32_t ms = 5000);
