// In-process helpers for tests that run sketch code against a headless runtime.
// Link zepa_test_headless_main: it starts the runtime headless before the tests run.
#pragma once
#include <cstdint>
#include <string>

namespace zt {

// The finger, applied at once (through a one-line touch script and the service passes it takes).
void pressAt(int16_t x, int16_t y);
void moveTo(int16_t x, int16_t y);
void release();

// Framebuffer access (panel pixels, current panel size).
uint16_t pixelAt(int x, int y);
// Number of pixels of colour in the rectangle [x0, x1) x [y0, y1); whole panel by default.
int countColour(uint16_t colour, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1);
void clearFramebuffer(uint16_t colour = 0);

// Captures what the code under test writes to standard output (the serial port).
class CaptureStdout {
public:
    CaptureStdout();
    ~CaptureStdout();
    std::string text();  // everything written so far

private:
    int savedFd_ = -1;
    std::string path_;
};

}  // namespace zt
