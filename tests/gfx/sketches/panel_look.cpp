// A test sketch for the panel look: draws a white panel with a red square at
// the top left, then runs its file arguments as commands during setup():
//   backlight:N   set the backlight level N (0..255)
//   invert        invertDisplay(true)
//   off           displayOff()
// Then it prints "ready" and keeps the picture.
#include <cstdlib>
#include <string>

#include "Arduino_GFX_Library.h"
#include "zepa.h"

namespace {
Arduino_ESP32SPI bus(2, 15, 14, 13, 12);
Arduino_ILI9341 panel(&bus, GFX_NOT_DEFINED, 1);
}  // namespace

void setup() {
    panel.begin();
    panel.fillScreen(RGB565_WHITE);
    panel.fillRect(0, 0, 40, 40, RGB565_RED);
    std::string command;
    while (zepa::takeOpenedFile(command)) {
        if (command.rfind("backlight:", 0) == 0) {
            zepa::setBacklight(static_cast<uint8_t>(std::atoi(command.c_str() + 10)));
        } else if (command == "invert") {
            panel.invertDisplay(true);
        } else if (command == "off") {
            panel.displayOff();
        }
    }
    Serial.printf("ready\n");
}

void loop() { delay(10); }
