// An off-screen drawing object of its own size: drawing goes to its memory,
// and flush() copies all of it to the output display at the output offset.
#pragma once
#include <cstdint>
#include <vector>

#include "Arduino_GFX.h"

class Arduino_Canvas : public Arduino_GFX {
public:
    Arduino_Canvas(int16_t w, int16_t h, Arduino_G* output, int16_t output_x = 0, int16_t output_y = 0,
                   uint8_t rotation = 0);
    ~Arduino_Canvas() override {}

    // Begins the output (unless speed is GFX_SKIP_OUTPUT_BEGIN), then makes the framebuffer, all black.
    bool begin(int32_t speed = GFX_NOT_DEFINED) override;
    void flush(bool force = false) override;
    uint16_t* getFramebuffer() { return framebuffer_.empty() ? nullptr : framebuffer_.data(); }

    void invertDisplay(bool inverted) override;
    void displayOn() override;
    void displayOff() override;

protected:
    drawcore::Surface surface() override;
    void pixelsWritten(uint64_t count) override;
    void sizeChanged() override;

private:
    std::vector<uint16_t> framebuffer_;
    Arduino_G* output_;
    int16_t outputX_;
    int16_t outputY_;
};
