// A test sketch for end-to-end runs of the runtime: it draws a fixed pattern and
// echoes the finger, the keys and the opened files to its serial port. "ready"
// tells that setup() is over: the panel and its window exist.
#include "tresk_board.h"
#include "zepa.h"

namespace {

// Four quadrants in colours that show the screenshot's channel conversion.
constexpr uint16_t kQuadrants[4] = {0xF800, 0x07E0, 0x001F, 0x8410};

zepa::PointerState lastPointer;

void drawPattern() {
    const int16_t halfWidth = tresk::display.width() / 2;
    const int16_t halfHeight = tresk::display.height() / 2;
    for (int i = 0; i < 4; ++i) {
        tresk::display.fillRect(static_cast<int16_t>(i % 2 * halfWidth), static_cast<int16_t>(i / 2 * halfHeight),
                                halfWidth, halfHeight, kQuadrants[i]);
    }
}

void echoOpenedFiles(const char* when) {
    std::string path;
    while (zepa::takeOpenedFile(path)) Serial.printf("%s file %s\n", when, path.c_str());
}

}  // namespace

void setup() {
    Serial.begin(115200);
    Serial.printf("setup\n");
    echoOpenedFiles("setup");
    tresk::display.begin();
    drawPattern();
    Serial.printf("ready\n");
}

void loop() {
    const zepa::PointerState now = zepa::pointer();
    if (now.down != lastPointer.down || now.x != lastPointer.x || now.y != lastPointer.y) {
        Serial.printf("pointer %s %d %d\n", now.down ? "down" : "up", now.x, now.y);
        lastPointer = now;
    }
    for (int key = zepa::takeKey(); key >= 0; key = zepa::takeKey()) Serial.printf("key %d\n", key);
    echoOpenedFiles("loop");
    delay(5);
}
