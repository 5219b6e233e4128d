// Counts its starts and keeps a few settings, as settings sketches do; with a
// "hammer" argument it then rewrites its settings until it is killed.
#include <Preferences.h>

Preferences prefs;
uint32_t writes = 0;

void setup() {
  Serial.begin(115200);
  prefs.begin("app", false);
  const uint32_t boots = prefs.getUInt("boots", 0) + 1;
  prefs.putUInt("boots", boots);
  Serial.printf("boots %u\n", boots);
  Serial.printf("writes %u\n", prefs.getUInt("writes", 0));
  Serial.printf("name %s\n", prefs.getString("name", "none").c_str());
  Serial.printf("ratio %.2f\n", prefs.getFloat("ratio", -1.0f));
  Serial.printf("note [%s]\n", prefs.getString("note", "unset").c_str());
  prefs.putString("note", "");
  prefs.putString("name", "kitchen");
  prefs.putFloat("ratio", 0.75f);

  Preferences readOnly;
  readOnly.begin("app", true);
  Serial.printf("read-only put %u, isKey %d\n", (unsigned)readOnly.putInt("x", 1), readOnly.isKey("boots"));
  readOnly.end();
  Serial.println("ready");
}

void loop() {
  ++writes;
  prefs.putUInt("writes", writes);
  prefs.putBytes("copy", &writes, sizeof writes);
  if (writes % 50 == 0) Serial.printf("wrote %u\n", writes);
}
