// A counter as sketches of this library are written: a centred title in font
// 4, a hint in font 2, two touch buttons, and the value in an 8-bit sprite
// pushed every frame.
#include <TFT_eSPI.h>

#include "counter_layout.h"

TFT_eSPI tft;
TFT_eSprite counter(&tft);
TFT_eSPI_Button buttons[2];
char minusLabel[] = "-";
char plusLabel[] = "+";
int value = counter_layout::kStartValue;

void drawValue() {
    counter.fillSprite(TFT_NAVY);
    counter.setTextColor(TFT_WHITE, TFT_NAVY);
    counter.setTextDatum(MC_DATUM);
    counter.drawNumber(value, counter_layout::kSpriteWidth / 2, counter_layout::kSpriteHeight / 2, 4);
    counter.pushSprite(counter_layout::spriteX(tft.width()), counter_layout::kSpriteY);
}

// The title (font 4, top-centre) and the hint (font 2, middle-centre).
void drawStatic() {
    tft.setTextColor(TFT_YELLOW, TFT_BLACK);
    tft.setTextDatum(TC_DATUM);
    tft.drawString("Counter", tft.width() / 2, 10, 4);
    tft.setTextDatum(MC_DATUM);
    tft.drawString("tap - or +", tft.width() / 2, 60, 2);
}

void setup() {
    Serial.begin(115200);
    tft.init();
    tft.setRotation(1);
    tft.fillScreen(TFT_BLACK);
    drawStatic();
    counter.setColorDepth(8);
    counter.createSprite(counter_layout::kSpriteWidth, counter_layout::kSpriteHeight);
    char* labels[] = {minusLabel, plusLabel};
    for (int i = 0; i < 2; ++i) {
        buttons[i].initButton(&tft, counter_layout::buttonX(tft.width(), i), counter_layout::kButtonY,
                              counter_layout::kButtonWidth, counter_layout::kButtonHeight, TFT_WHITE, TFT_DARKGREY,
                              TFT_WHITE, labels[i], 3);
        buttons[i].drawButton();
    }
    Serial.println("counter ready");
}

void loop() {
    uint16_t x = 0;
    uint16_t y = 0;
    const bool touched = tft.getTouch(&x, &y);
    for (int i = 0; i < 2; ++i) {
        buttons[i].press(touched && buttons[i].contains(x, y));
        if (buttons[i].justPressed()) {
            value += i == 0 ? -1 : 1;
            Serial.printf("value %d\n", value);
            buttons[i].drawButton(true);
        }
        if (buttons[i].justReleased()) buttons[i].drawButton();
    }
    drawValue();
    delay(20);
}
