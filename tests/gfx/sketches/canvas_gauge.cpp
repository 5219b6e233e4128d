// A sketch in the style of the library's examples for the 3.5-inch board: a
// panel of its own at rotation 3 behind an off-screen canvas that is flushed
// once per frame at an offset, with a GFX font. Every touch turns the gauge's
// needle a step; the frame count goes to the serial port.
#include <Arduino.h>
#include <Arduino_GFX_Library.h>
#include <SPI.h>
#include <XPT2046_Touchscreen.h>

#include "../fixtures/TinyFont3pt.h"

#define CANVAS_X 140
#define CANVAS_Y 110

Arduino_DataBus* bus = new Arduino_HWSPI(2 /* DC */, 15 /* CS */, 14 /* SCK */, 13 /* MOSI */, 12 /* MISO */);
Arduino_GFX* output = new Arduino_ST7796(bus, GFX_NOT_DEFINED, 3 /* rotation */);
Arduino_GFX* gfx = new Arduino_Canvas(200, 100, output, CANVAS_X, CANVAS_Y);
XPT2046_Touchscreen ts(33);

int steps = 0;
bool wasTouched = false;

void drawFrame() {
    gfx->fillScreen(RGB565_DARKSLATEGRAY);
    gfx->fillRoundRect(10, 10, 180, 80, 12, RGB565_NAVY);
    gfx->fillArc(100, 80, 60, 50, 180, 360, RGB565_DIMGRAY);
    gfx->fillArc(100, 80, 60, 50, 180, 180 + 30 * steps, RGB565_ORANGE);
    gfx->fillTriangle(95, 80, 105, 80, 100, 30, RGB565_WHITE);
    gfx->setFont(&TinyFont3pt);
    gfx->setTextColor(RGB565_YELLOW);
    gfx->setCursor(20, 30);
    gfx->print("abab");
    gfx->flush();
}

void setup() {
    Serial.begin(115200);
    gfx->begin();
    output->fillScreen(RGB565_BLACK);
    ts.begin();
    drawFrame();
    Serial.println("ready");
}

void loop() {
    const bool touched = ts.touched();
    if (touched && !wasTouched && steps < 6) {
        ++steps;
        drawFrame();
        Serial.printf("steps %d\n", steps);
    }
    wasTouched = touched;
    delay(5);
}
