// The virtual board runtime: what sketches and the compatibility layer may call.
// All state lives inside the runtime; there is no object to create.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zepa {

// The simulated finger, in panel pixels.
struct PointerState {
    bool down = false;
    int16_t x = 0;
    int16_t y = 0;
};

// Optional host callbacks; a null member is not installed.
struct PlatformHooks {
    void (*windowCreated)() = nullptr;            // once, when the window first exists
    void (*fileOpened)(const char* path) = nullptr;  // each time takeOpenedFile hands out a file
};

// Start-up (called by main before the sketch's setup()).
void initialize(int argc, char** argv);
const char* executablePath();
// This run's options for a program that continues it: --scale, --headless, --screenshot,
// and --exit-after with the time that remains (never below 0). --input is left out: its
// script has already played into this run.
std::vector<std::string> continuationArguments();
// Ends this run just before another program continues it: shutdown() without the exit
// screenshot, which the continuing program writes.
void handOver();

// Panel framebuffer and window.
void attachPanel(const char* name, int16_t width, int16_t height);
uint16_t* framebuffer();
int16_t panelWidth();
int16_t panelHeight();
void markDirty();

// The panel as a person sees it in the window; screenshots keep the framebuffer.
void setBacklight(uint8_t level);  // 0 dark .. 255 full (the default)
uint8_t backlight();
void setPanelInverted(bool inverted);
// With its output off the glass shows one colour (white on a normally-white panel).
void setPanelBlank(bool blank, uint16_t blankColour);

// The raw readings of the touch controller across the panel, left to right and
// top to bottom (--touch-range; `given` false: the full 0..4095 on both axes).
struct TouchRange {
    bool given = false;
    int16_t xFirst = 0;
    int16_t xLast = 4095;
    int16_t yFirst = 0;
    int16_t yLast = 4095;
};
TouchRange touchRange();
// The sketch's name, shown in the window title; set before the panel is attached.
void setSketchName(const char* name);

// Service pump, finger, keys and teardown.
void service();
PointerState pointer();
void queueKey(int key);
int takeKey();
void shutdown();
// Hands the run over (as handOver does) to the program started again with the same command line.
[[noreturn]] void restart();

// Touch scripts and screenshots.
bool playTouchScript(const char* path);
bool saveScreenshot(const char* path);

// Host queues and hooks.
void setPlatformHooks(const PlatformHooks& hooks);
void queueOpenedFile(const char* path);
bool takeOpenedFile(std::string& out);

}  // namespace zepa

// The sketch's two entry points, supplied by the program that links the runtime.
void setup();
void loop();
