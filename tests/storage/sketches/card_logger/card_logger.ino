// Logs readings to the SD card and keeps a configuration file in LittleFS, as
// data-logger sketches do; then tries paths that would leave the card.
#include <FS.h>
#include <LittleFS.h>
#include <SD.h>

const char* const kHostilePaths[] = {
    "../escape.txt", "/../escape.txt", "/logs/../../escape.txt", "//..//escape.txt",
    "/outside/new.txt", "/outside/secret.txt", "/secret-link",
};

void listFolder(fs::FS& fs, const char* path) {
  File folder = fs.open(path);
  for (File entry = folder.openNextFile(); entry; entry = folder.openNextFile()) {
    Serial.printf("  %s%s %u\n", entry.name(), entry.isDirectory() ? "/" : "", (unsigned)entry.size());
  }
}

void setup() {
  Serial.begin(115200);
  if (!SD.begin(5)) {
    Serial.println("Card Mount Failed");
    return;
  }
  Serial.printf("card type %d, size %llu MB\n", SD.cardType(), (unsigned long long)(SD.cardSize() / (1024 * 1024)));
  SD.mkdir("/logs");
  File log = SD.open("/logs/today.csv", FILE_APPEND);
  for (int i = 0; i < 3; ++i) log.printf("%d,%d\n", i, 20 + i);
  log.close();

  log = SD.open("/logs/today.csv");
  Serial.printf("log size %u first line [%s]\n", (unsigned)log.size(), log.readStringUntil('\n').c_str());
  log.seek(0, SeekEnd);
  Serial.printf("at end %u available %d\n", (unsigned)log.position(), log.available());
  log.close();
  Serial.println("card:");
  listFolder(SD, "/");

  LittleFS.begin(true);
  File config = LittleFS.open("/config.txt", FILE_WRITE);
  config.print("interval=60");
  config.close();
  Serial.printf("config [%s] used %u of %u\n", LittleFS.open("/config.txt").readString().c_str(),
                (unsigned)LittleFS.usedBytes(), (unsigned)LittleFS.totalBytes());

  for (const char* path : kHostilePaths) {
    File f = SD.open(path, FILE_WRITE);
    Serial.printf("write %s: %s, exists %d\n", path, f ? "opened" : "refused", SD.exists(path));
  }
  Serial.printf("read link: %s\n", SD.open("/secret-link") ? "opened" : "refused");
  Serial.printf("rename out: %d, mkdir out: %d, rmdir link: %d\n", SD.rename("/logs/today.csv", "/../stolen.csv"),
                SD.mkdir("/../made"), SD.rmdir("/outside"));
  Serial.println("done");
}

void loop() { delay(1000); }
