// Reads standard input through Serial as a sketch would and reports what each
// read call gave, one line per call, then ends.
#include <Arduino.h>

void setup() {
    Serial.begin(115200);
    Serial.setTimeout(200);
    while (Serial.available() == 0) delay(1);
    Serial.printf("peek=%c\n", Serial.peek());
    Serial.printf("read=%c\n", Serial.read());
    Serial.printf("until=[%s]\n", Serial.readStringUntil(',').c_str());
    Serial.printf("int=%ld\n", Serial.parseInt());
    Serial.printf("int=%ld\n", Serial.parseInt());
    Serial.printf("float=%.2f\n", Serial.parseFloat());
    Serial.printf("rest=[%s]\n", Serial.readString().c_str());
    Serial.printf("empty=%d,%d\n", Serial.available(), Serial.read());
    exit(0);
}

void loop() {}
