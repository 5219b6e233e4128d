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

// The program's exit statuses, stable for scripts and CI; when several failures
// apply, the lowest number wins.
enum ExitStatus : int {
    kExitSuccess = 0,
    kExitSwitchFailed = 1,
    kExitUsage = 2,
    kExitFailTextSeen = 3,
    kExitTextNotSeen = 4,
    kExitScreenshotDiffers = 5,
    kExitScreenshotNotWritten = 6,
    kExitExpectedUnreadable = 7,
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
// --exit-after with the time that remains (never below 0), and the clock and verdict
// options. --input is left out: its script has already played into this run; --record
// too: the continuing program records only when asked.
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

// The sketch's name, shown in the window title; set before the panel is attached.
void setSketchName(const char* name);

// The panel as a person sees it in the window; screenshots keep the framebuffer.
// The backlight: 0 dark .. 255 full (the default).
void setBacklight(uint8_t level);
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

// Service pump, finger, keys and teardown.
void service();
PointerState pointer();
void queueKey(int key);
int takeKey();
void shutdown();
// Hands the run over (as handOver does) to the program started again with the same command line.
[[noreturn]] void restart();

// The sketch's clock, owned by the runtime: the wall clock, or with --virtual-time
// a clock that moves only when the sketch waits, reads it or passes the pump.
uint64_t clockMicros();
// The same clock read without the step that a sketch's read costs on the virtual
// clock: for the runtime's and the scheduler's own bookkeeping.
uint64_t clockMicrosUnstepped();
// Waits for micros: services the runtime while waiting (a zero wait is one pass).
void wait(uint64_t micros);
// With --timing board: the time the display bus takes to carry a drawing call.
void chargeDisplayBus(uint32_t commandBytes, uint32_t pixels);
void setDisplayBusClock(uint32_t hertz);

// The serial port's output, watched for --expect-text and --fail-text.
void watchSerial(char c);
// Whether the clock is virtual (--virtual-time).
bool virtualClock();

// Host services for the board's network and storage libraries.
bool offline();
// The host port a server for boardPort listens on: ports below 1024 are shifted by --port-offset.
uint16_t hostPort(uint16_t boardPort);
// The sketch's own folder for settings and flash file systems, and the SD card's.
std::string dataFolder();
std::string sdFolder();
// Creates a folder and its parents; false when one cannot be made.
bool makeFolders(const std::string& path);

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
