/*
 * Draws into memory that the canvas owns and hands the whole picture to the output on flush. Until
 * begin has allocated that memory the surface is empty and drawing stores nothing. Inversion and
 * display on or off skip the buffer and go straight to the output, if there is one.
 */
#include "Arduino_Canvas.h"

Arduino_Canvas::Arduino_Canvas(int16_t w, int16_t h, Arduino_G* output, int16_t output_x, int16_t output_y,
                               uint8_t rotation)
    : Arduino_GFX(w, h, "Canvas"), output_(output), outputX_(output_x), outputY_(output_y) {
    setRotation(rotation);
}

bool Arduino_Canvas::begin(int32_t speed) {
    // An output that fails to begin ends the call before any memory is allocated.
    if (output_ && speed != GFX_SKIP_OUTPUT_BEGIN && !output_->begin(speed)) return false;
    if (nativeWidth_ > 0 && nativeHeight_ > 0) {
        framebuffer_.assign(static_cast<size_t>(nativeWidth_) * static_cast<size_t>(nativeHeight_), 0);
    }
    begun_ = true;
    return true;
}

void Arduino_Canvas::flush(bool) {
    if (output_ && !framebuffer_.empty()) output_->draw16bitRGBBitmap(outputX_, outputY_, framebuffer_.data(), width_, height_);
}

// The framebuffer holds the canvas as it is drawn, rotated size and all.
drawcore::Surface Arduino_Canvas::surface() {
    if (framebuffer_.empty()) return {};
    drawcore::Surface s;
    s.pixels = framebuffer_.data();
    s.width = width_;
    s.height = height_;
    // Odd rotations only swap the sides, so a 240 by 320 buffer also fits rows of 320.
    s.stride = width_;
    return s;
}

void Arduino_Canvas::pixelsWritten(uint64_t) {}

void Arduino_Canvas::sizeChanged() {}

void Arduino_Canvas::invertDisplay(bool inverted) {
    if (output_) output_->invertDisplay(inverted);
}

void Arduino_Canvas::displayOn() {
    if (output_) output_->displayOn();
}

void Arduino_Canvas::displayOff() {
    if (output_) output_->displayOff();
}
