/*
 * Paints a model of a screen into a row-major buffer of 16-bit colours and compares it with a
 * screenshot. Outlines and text are both broken down into filled rectangles, so clipping happens
 * in one place. Later drawing covers earlier drawing, so a picture has to be painted from back to
 * front before it is compared.
 */
#include "expected_screen.h"

#include <algorithm>
#include <sstream>

#include "glcdfont.h"

namespace lt {

ExpectedScreen::ExpectedScreen(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height), 0) {}

void ExpectedScreen::fill(int x, int y, int w, int h, uint16_t colour) {
    // Both loop ranges are cut to the panel before indexing, so a rectangle wholly outside paints
    // nothing.
    for (int row = std::max(y, 0); row < std::min(y + h, height_); ++row) {
        for (int column = std::max(x, 0); column < std::min(x + w, width_); ++column) {
            pixels_[static_cast<size_t>(row * width_ + column)] = colour;
        }
    }
}

void ExpectedScreen::outline(int x, int y, int w, int h, uint16_t colour) {
    fill(x, y, w, 1, colour);
    fill(x, y + h - 1, w, 1, colour);
    fill(x, y, 1, h, colour);
    fill(x + w - 1, y, 1, h, colour);
}

void ExpectedScreen::text(int x, int y, const std::string& text, int size, uint16_t colour) {
    for (size_t n = 0; n < text.size(); ++n) {
        // Five column bytes per glyph: 'A' (65) starts at byte 325. The unsigned cast keeps
        // characters above 127 from giving a negative index.
        const uint8_t* glyph = &zepa::kGlcdFont[5 * static_cast<uint8_t>(text[n])];
        const int left = x + static_cast<int>(n) * 6 * size;
        for (int column = 0; column < 5; ++column) {
            for (int row = 0; row < 8; ++row) {
                // Bit 0 is the top row of a column.
                if (glyph[column] >> row & 1) fill(left + column * size, y + row * size, size, size, colour);
            }
        }
    }
}

std::string differences(const ExpectedScreen& expected, const zt::BmpImage& actual) {
    std::ostringstream report;
    if (actual.width != expected.width() || actual.height != expected.height()) {
        report << "screenshot is " << actual.width << "x" << actual.height << ", expected " << expected.width() << "x"
               << expected.height();
        return report.str();
    }
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const uint16_t got = actual.rgb565(x, y);
            if (got == expected.at(x, y)) continue;
            // Counting goes on after the five listed pixels, so the total is complete.
            if (++differing <= 5) {
                report << std::hex << " (" << std::dec << x << "," << y << "): 0x" << std::hex << got << " not 0x"
                       << expected.at(x, y);
            }
        }
    }
    if (differing == 0) return "";
    return std::to_string(differing) + " pixels differ:" + report.str();
}

}  // namespace lt
