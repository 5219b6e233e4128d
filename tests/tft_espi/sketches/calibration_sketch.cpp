// The usual first sketch on a new panel: the four-corner touch calibration,
// its values printed, then a dot wherever the panel is touched.
#include <TFT_eSPI.h>

TFT_eSPI tft;

void setup() {
    Serial.begin(115200);
    tft.init();
    tft.setRotation(1);
    tft.fillScreen(TFT_BLACK);
    tft.setTextColor(TFT_WHITE, TFT_BLACK);
    tft.setTextDatum(MC_DATUM);
    tft.drawString("Touch the corners", tft.width() / 2, tft.height() / 2, 2);
    uint16_t cal[5];
    tft.calibrateTouch(cal, TFT_MAGENTA, TFT_BLACK, 15);
    Serial.printf("cal %u %u %u %u %u\n", cal[0], cal[1], cal[2], cal[3], cal[4]);
    tft.fillScreen(TFT_BLACK);
}

void loop() {
    uint16_t x = 0;
    uint16_t y = 0;
    if (tft.getTouch(&x, &y)) tft.fillCircle(x, y, 3, TFT_GREEN);
    delay(5);
}
