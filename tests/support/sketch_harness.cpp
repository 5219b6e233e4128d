#include "sketch_harness.h"

#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "process.h"
#include "temp_dir.h"
#include "zepa.h"

namespace zt {
namespace {

// Passes enough for a press or a release to follow the one before: the runtime holds it
// until the finger has been read a few times since.
constexpr int kMostPasses = 16;

// One finger event, due at once: a one-line touch script, then service passes (each
// followed by a read of the finger) until the finger is as the event says.
void applyFinger(const char* word, int16_t x, int16_t y) {
    static TempDir folder;
    const std::string path = folder.file("finger.txt");
    const bool down = std::string(word) == "down" || (std::string(word) == "move" && zepa::pointer().down);
    writeFile(path, "0 " + std::string(word) + " " + std::to_string(x) + " " + std::to_string(y) + "\n");
    if (!zepa::playTouchScript(path.c_str())) throw std::runtime_error("could not load " + path);
    for (int pass = 0; pass < kMostPasses; ++pass) {
        zepa::service();
        const zepa::PointerState finger = zepa::pointer();
        if (finger.down == down && finger.x == x && finger.y == y) return;
    }
    throw std::runtime_error(std::string("the finger did not follow '") + word + "'");
}

}  // namespace

void pressAt(int16_t x, int16_t y) { applyFinger("down", x, y); }

void moveTo(int16_t x, int16_t y) { applyFinger(zepa::pointer().down ? "down" : "move", x, y); }

void release() { applyFinger("up", zepa::pointer().x, zepa::pointer().y); }

uint16_t pixelAt(int x, int y) {
    if (x < 0 || y < 0 || x >= zepa::panelWidth() || y >= zepa::panelHeight()) {
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is off the panel");
    }
    return zepa::framebuffer()[y * zepa::panelWidth() + x];
}

int countColour(uint16_t colour, int x0, int y0, int x1, int y1) {
    if (x1 < 0) x1 = zepa::panelWidth();
    if (y1 < 0) y1 = zepa::panelHeight();
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) n += pixelAt(x, y) == colour;
    }
    return n;
}

void clearFramebuffer(uint16_t colour) {
    uint16_t* pixels = zepa::framebuffer();
    const int count = zepa::panelWidth() * zepa::panelHeight();
    for (int i = 0; i < count; ++i) pixels[i] = colour;
}

CaptureStdout::CaptureStdout() {
    static TempDir folder;
    static int serial = 0;
    path_ = folder.file("stdout-" + std::to_string(serial++) + ".txt");
    std::fflush(stdout);
    savedFd_ = dup(1);
    FILE* file = std::fopen(path_.c_str(), "w");
    if (!file) throw std::runtime_error("cannot create " + path_);
    dup2(fileno(file), 1);
    std::fclose(file);
}

CaptureStdout::~CaptureStdout() {
    std::fflush(stdout);
    dup2(savedFd_, 1);
    close(savedFd_);
}

std::string CaptureStdout::text() {
    std::fflush(stdout);
    return readFile(path_);
}

}  // namespace zt
