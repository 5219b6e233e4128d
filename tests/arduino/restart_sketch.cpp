// Restarts itself once through ESP.restart(); the environment marks the
// second start, and each start reports which it is.
#include <Arduino.h>

void setup() {
    Serial.begin(115200);
    Serial.printf("start %s\n", getenv("RESTARTED") ? "again" : "first");
    if (!getenv("RESTARTED")) {
        setenv("RESTARTED", "1", 1);
        ESP.restart();
    }
    exit(0);
}

void loop() {}
