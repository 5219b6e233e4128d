// A thermostat with a web page: the target temperature is shown, set by a
// form post and kept in the settings store; an admin page asks for a password.
#include <ESPmDNS.h>
#include <Preferences.h>
#include <WebServer.h>
#include <WiFi.h>

WebServer server(80);
Preferences prefs;
float target = 20.0f;

void handleRoot() {
  server.send(200, "text/html", "<h1>Thermostat</h1><p>target " + String(target, 1) + "</p>");
}

void handleSet() {
  if (!server.hasArg("target")) {
    server.send(400, "text/plain", "missing target");
    return;
  }
  target = server.arg("target").toFloat();
  prefs.putFloat("target", target);
  server.sendHeader("X-Saved", "yes");
  server.send(200, "text/plain", "ok " + String(target, 1));
}

void handleAdmin() {
  if (!server.authenticate("admin", "esp32")) {
    server.requestAuthentication();
    return;
  }
  server.send(200, "text/plain", "welcome");
}

void handleLog() {
  server.setContentLength(CONTENT_LENGTH_UNKNOWN);
  server.send(200, "text/plain", "");
  server.sendContent("part1,");
  server.sendContent("part2");
}

void handleNotFound() {
  String message = "Not found: " + server.uri() + "\nargs " + String(server.args());
  for (int i = 0; i < server.args(); i++) message += " " + server.argName(i) + "=" + server.arg(i);
  server.send(404, "text/plain", message);
}

void setup() {
  Serial.begin(115200);
  prefs.begin("thermostat");
  target = prefs.getFloat("target", 20.0f);
  WiFi.begin("HomeNetwork", "correct-horse");
  while (WiFi.status() != WL_CONNECTED) delay(100);
  if (MDNS.begin("thermostat")) MDNS.addService("http", "tcp", 80);
  server.on("/", handleRoot);
  server.on("/set", HTTP_POST, handleSet);
  server.on("/admin", handleAdmin);
  server.on("/log", HTTP_GET, handleLog);
  server.onNotFound(handleNotFound);
  server.begin();
  Serial.println("server ready");
}

void loop() {
  server.handleClient();
  delay(2);
}
