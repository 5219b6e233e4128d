// Fetches readings from a status server and posts one back, the way dashboard
// sketches for these boards do. The server addresses and the CA certificate
// come from the settings store ("config" namespace).
#include <HTTPClient.h>
#include <Preferences.h>
#include <WiFi.h>
#include <WiFiClientSecure.h>

const char* ssid = "HomeNetwork";
const char* password = "correct-horse";

String baseUrl;
String secureUrl;
String caCert;

bool connectWiFi() {
  WiFi.mode(WIFI_STA);
  WiFi.setHostname("status-board");
  WiFi.begin(ssid, password);
  Serial.print("Connecting");
  const unsigned long start = millis();
  while (WiFi.status() != WL_CONNECTED) {
    if (millis() - start > 3000) return false;
    delay(250);
    Serial.print(".");
  }
  Serial.println();
  return true;
}

void fetch(const String& path, followRedirects_t follow) {
  HTTPClient http;
  http.begin(baseUrl + path);
  http.setTimeout(800);
  http.setFollowRedirects(follow);
  const char* keys[] = {"X-Sensor"};
  http.collectHeaders(keys, 1);
  const int code = http.GET();
  if (code > 0) {
    Serial.printf("GET %s: %d size %d sensor [%s] body [%s]\n", path.c_str(), code, http.getSize(),
                  http.header("X-Sensor").c_str(), http.getString().c_str());
  } else {
    Serial.printf("GET %s failed: %s\n", path.c_str(), HTTPClient::errorToString(code).c_str());
  }
  http.end();
}

void post() {
  HTTPClient http;
  http.begin(baseUrl + "/echo");
  http.addHeader("Content-Type", "application/x-www-form-urlencoded");
  const int code = http.POST("temp=21.5&unit=C");
  Serial.printf("POST: %d body [%s]\n", code, http.getString().c_str());
  http.end();
}

void fetchSecure(const char* label, bool pinned) {
  WiFiClientSecure client;
  if (pinned) {
    client.setCACert(caCert.c_str());
  } else {
    client.setInsecure();
  }
  HTTPClient https;
  https.begin(client, secureUrl);
  const int code = https.GET();
  const String body = code > 0 ? https.getString() : String();
  Serial.printf("TLS %s: %d %s\n", label, code, body.indexOf("s_server") >= 0 ? "served" : "-");
  https.end();
}

void setup() {
  Serial.begin(115200);
  Preferences config;
  config.begin("config", true);
  baseUrl = config.getString("base");
  secureUrl = config.getString("tls");
  caCert = config.getString("ca");
  config.end();

  if (!connectWiFi()) {
    Serial.printf("offline (status %d): showing cached readings\n", WiFi.status());
    return;
  }
  Serial.printf("connected, RSSI %d, MAC %s\n", WiFi.RSSI(), WiFi.macAddress().c_str());
  fetch("/status", HTTPC_DISABLE_FOLLOW_REDIRECTS);
  fetch("/moved", HTTPC_DISABLE_FOLLOW_REDIRECTS);
  fetch("/moved", HTTPC_STRICT_FOLLOW_REDIRECTS);
  fetch("/chunked", HTTPC_DISABLE_FOLLOW_REDIRECTS);
  fetch("/slow", HTTPC_DISABLE_FOLLOW_REDIRECTS);
  post();
  if (secureUrl.length()) {
    fetchSecure("pinned", true);
    fetchSecure("insecure", false);
  }
  Serial.println("done");
}

void loop() { delay(1000); }
