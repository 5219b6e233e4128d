// An NTP clock: joins WiFi, sets the time zone and servers, waits for the time
// and prints it, as clock and weather-station sketches do.
#include <WiFi.h>
#include <time.h>

void printTime(const char* label) {
  struct tm info;
  if (!getLocalTime(&info, 1500)) {
    Serial.printf("%s: Failed to obtain time\n", label);
    return;
  }
  char text[64];
  strftime(text, sizeof text, "%Y-%m-%d %H:%M", &info);
  Serial.printf("%s: %s epoch %lld\n", label, text, (long long)time(nullptr));
}

void setup() {
  Serial.begin(115200);
  Serial.printf("uptime clock: %lld\n", (long long)time(nullptr));
  WiFi.begin("HomeNetwork", "correct-horse");
  const unsigned long start = millis();
  while (WiFi.status() != WL_CONNECTED && millis() - start < 2000) delay(100);

  configTzTime("EST5EDT,M3.2.0,M11.1.0", "pool.ntp.org", "time.nist.gov");
  printTime("new york");
  configTime(-16200, 0, "pool.ntp.org");
  printTime("offset -4:30");
  time_t now = time(nullptr);
  struct tm utc;
  gmtime_r(&now, &utc);
  Serial.printf("utc hour %d\n", utc.tm_hour);
  Serial.println("done");
}

void loop() { delay(1000); }
