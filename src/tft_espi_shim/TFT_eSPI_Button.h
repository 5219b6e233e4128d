// A labelled button drawn on a display: a rounded rectangle with its label
// centred in the built-in font 1, and its pressed state as the sketch reports it.
#pragma once
#include <cstdint>

class TFT_eSPI_Button {
public:
    TFT_eSPI_Button() = default;

    // Placed by its centre.
    void initButton(TFT_eSPI* gfx, int16_t x, int16_t y, uint16_t w, uint16_t h, uint16_t outline, uint16_t fill,
                    uint16_t textcolor, char* label, uint8_t textsize);
    // Placed by its top-left corner.
    void initButtonUL(TFT_eSPI* gfx, int16_t x1, int16_t y1, uint16_t w, uint16_t h, uint16_t outline,
                      uint16_t fill, uint16_t textcolor, char* label, uint8_t textsize);
    // The label's offset from the centre, and its datum.
    void setLabelDatum(int16_t x_delta, int16_t y_delta, uint8_t datum = MC_DATUM);
    // Inverted: fill and text colours swap. A non-empty long_name replaces the label.
    template <typename Text, typename = TFT_eSPI_String<Text>>
    void drawButton(bool inverted, const Text& long_name) {
        drawButtonLabel(inverted, long_name.c_str());
    }
    void drawButton(bool inverted = false) { drawButtonLabel(inverted, ""); }
    void drawButton(bool inverted, const char* long_name) { drawButtonLabel(inverted, long_name); }

    bool contains(int16_t x, int16_t y) const;
    void press(bool p);
    bool isPressed() const { return _currstate; }
    bool justPressed() const { return _currstate && !_laststate; }
    bool justReleased() const { return !_currstate && _laststate; }

private:
    void drawButtonLabel(bool inverted, const char* long_name);

    TFT_eSPI* _gfx = nullptr;
    int16_t _x1 = 0, _y1 = 0;
    uint16_t _w = 0, _h = 0;
    uint8_t _textsize = 1, _textdatum = MC_DATUM;
    int16_t _xd = 0, _yd = 0;
    uint16_t _outlinecolor = 0, _fillcolor = 0, _textcolor = 0;
    char _label[10] = {};
    bool _currstate = false, _laststate = false;
};
