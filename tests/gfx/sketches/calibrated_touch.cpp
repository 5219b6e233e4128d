// A sketch written the way sketches for the 2.8-inch board usually are: its own
// bus and panel made with new, the touch controller on its own SPI bus with an
// IRQ pin, raw readings mapped with the panel's calibration, colour names old
// and new. Each touch leaves a red square with a yellow centre and a line on
// the serial port.
#include <Arduino.h>
#include <Arduino_GFX_Library.h>
#include <SPI.h>
#include <XPT2046_Touchscreen.h>

#define XPT2046_IRQ 36
#define XPT2046_MOSI 32
#define XPT2046_MISO 39
#define XPT2046_CLK 25
#define XPT2046_CS 33
#define TFT_BL 21

// Raw readings at the panel's edges, as measured on the board.
#define TOUCH_X_MIN 200
#define TOUCH_X_MAX 3700
#define TOUCH_Y_MIN 240
#define TOUCH_Y_MAX 3800

Arduino_DataBus* bus = nullptr;
Arduino_GFX* gfx = nullptr;
SPIClass touchscreenSPI = SPIClass(VSPI);
XPT2046_Touchscreen ts(XPT2046_CS, XPT2046_IRQ);

void setup() {
    Serial.begin(115200);
    bus = new Arduino_ESP32SPI(2 /* DC */, 15 /* CS */, 14 /* SCK */, 13 /* MOSI */, 12 /* MISO */);
    gfx = new Arduino_ILI9341(bus, GFX_NOT_DEFINED, 1 /* rotation */);
    if (!gfx->begin()) Serial.println("gfx->begin() failed!");
    gfx->fillScreen(RGB565_BLACK);
    gfx->fillRect(0, 0, gfx->width(), 20, NAVY);
    gfx->setTextColor(WHITE);
    gfx->setCursor(4, 6);
    gfx->print("Touch me");
    pinMode(TFT_BL, OUTPUT);
    digitalWrite(TFT_BL, HIGH);

    touchscreenSPI.begin(XPT2046_CLK, XPT2046_MISO, XPT2046_MOSI, XPT2046_CS);
    ts.begin(touchscreenSPI);
    ts.setRotation(1);
    Serial.println("ready");
}

void loop() {
    if (ts.tirqTouched() && ts.touched()) {
        TS_Point p = ts.getPoint();
        int x = map(p.x, TOUCH_X_MIN, TOUCH_X_MAX, 0, gfx->width());
        int y = map(p.y, TOUCH_Y_MIN, TOUCH_Y_MAX, 0, gfx->height());
        gfx->fillRect(x - 2, y - 2, 5, 5, RGB565_RED);
        gfx->drawPixel(x, y, YELLOW);
        Serial.printf("touch %d %d\n", x, y);
    }
    delay(5);
}
