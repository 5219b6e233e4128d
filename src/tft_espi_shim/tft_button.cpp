// The button helper: a rounded rectangle, its outline and its label.
#include <algorithm>
#include <cstring>

#include "TFT_eSPI.h"

void TFT_eSPI_Button::initButton(TFT_eSPI* gfx, int16_t x, int16_t y, uint16_t w, uint16_t h, uint16_t outline,
                                 uint16_t fill, uint16_t textcolor, char* label, uint8_t textsize) {
    // The centre becomes a corner by whole-number halves: x = 100 and w = 51 give a left edge of
    // 75, so the button covers columns 75 to 125.
    initButtonUL(gfx, static_cast<int16_t>(x - w / 2), static_cast<int16_t>(y - h / 2), w, h, outline, fill,
                 textcolor, label, textsize);
}

void TFT_eSPI_Button::initButtonUL(TFT_eSPI* gfx, int16_t x1, int16_t y1, uint16_t w, uint16_t h, uint16_t outline,
                                   uint16_t fill, uint16_t textcolor, char* label, uint8_t textsize) {
    _gfx = gfx;
    _x1 = x1;
    _y1 = y1;
    _w = w;
    _h = h;
    _outlinecolor = outline;
    _fillcolor = fill;
    _textcolor = textcolor;
    _textsize = textsize;
    // The label is copied, cut to nine characters, and a null label becomes an empty one.
    std::strncpy(_label, label ? label : "", sizeof _label - 1);
    // strncpy writes no terminator when the label has nine or more characters.
    _label[sizeof _label - 1] = '\0';
}

void TFT_eSPI_Button::setLabelDatum(int16_t x_delta, int16_t y_delta, uint8_t datum) {
    _xd = x_delta;
    _yd = y_delta;
    _textdatum = datum;
}

// Draws nothing until one of the init calls has set a display. The display's text datum is put
// back afterwards, but font, text colour and text size stay as set here.
void TFT_eSPI_Button::drawButtonLabel(bool inverted, const char* long_name) {
    if (!_gfx) return;
    const uint16_t fill = inverted ? _textcolor : _fillcolor;
    const uint16_t text = inverted ? _fillcolor : _textcolor;
    const int32_t radius = std::min(_w, _h) / 4;
    _gfx->fillRoundRect(_x1, _y1, _w, _h, radius, fill);
    _gfx->drawRoundRect(_x1, _y1, _w, _h, radius, _outlinecolor);
    const uint8_t datum = _gfx->getTextDatum();
    _gfx->setTextFont(1);
    _gfx->setTextColor(text, fill);
    _gfx->setTextSize(_textsize);
    _gfx->setTextDatum(_textdatum);
    // A null or empty long_name falls back to the stored label; a long_name is not cut to nine
    // characters.
    const char* label = long_name && *long_name ? long_name : _label;
    _gfx->drawString(label, _x1 + _w / 2 + _xd, _y1 + _h / 2 + _yd);
    _gfx->setTextDatum(datum);
}

bool TFT_eSPI_Button::contains(int16_t x, int16_t y) const {
    // The right and bottom edges are exclusive, so a button at 75 with width 51 contains 125 but
    // not 126.
    return x >= _x1 && x < _x1 + _w && y >= _y1 && y < _y1 + _h;
}

void TFT_eSPI_Button::press(bool p) {
    // The old state must be saved before it is overwritten. Call this once per poll: a second
    // press(true) makes justPressed() false again.
    _laststate = _currstate;
    _currstate = p;
}
