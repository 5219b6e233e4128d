// The runtime's state, private to src/zepa: one instance of each variable,
// shared by the runtime's files and by nothing else.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "zepa.h"

namespace zepa::detail {

struct Options {
    int32_t scale = 2;
    bool headless = false;
    int64_t exitAfterMs = -1;
    std::vector<std::string> screenshotPaths;
    std::string inputPath;
    bool offline = false;
    int32_t portOffset = 8000;
    std::string dataDir;
    std::string sdDir;
    bool virtualTime = false;
    bool boardTiming = false;
    std::string recordPath;
    std::vector<std::string> expectTexts;
    std::vector<std::string> failTexts;
    std::string expectScreenshotPath;
    TouchRange touchRange;
};

// What the window shows of the framebuffer besides the backlight's level.
struct PanelLook {
    bool inverted = false;
    bool blank = false;
    uint16_t blankColour = 0xFFFF;
};

struct ScriptedTouch {
    uint64_t atMs = 0;
    bool down = false;
    int16_t x = 0;
    int16_t y = 0;
};

extern Options options;
extern std::string executable;
extern char** arguments;
extern const char* sketchName;
extern uint8_t backlight;

extern std::vector<uint16_t> pixels;
extern int16_t width;
extern int16_t height;
extern std::string driver;
extern bool dirty;
extern PanelLook look;
extern bool windowAnnounced;
extern uint64_t lastPresentMs;

extern PointerState currentPointer;
// What the sketch has seen of the loaded script's last press or release; the next one
// waits until a polling sketch has sampled it (see zepa_script.cpp).
struct ChangeSeen {
    uint32_t reads = 0;         // reads of the finger since the change (counting stops at 255)
    uint64_t firstReadMs = 0;   // when the first of them happened
    uint64_t scriptMs = 0;      // the change's time in the script
    bool fromThisScript = false;  // whether the loaded script has pressed or lifted the finger yet
};
extern ChangeSeen changeSeen;
extern bool inService;
extern std::deque<int> keys;
extern int32_t screenshotCounter;  // the next number to try for a numbered screenshot

extern std::vector<ScriptedTouch> script;
extern size_t nextScripted;

extern std::deque<std::string> openedFiles;
extern PlatformHooks hooks;

// The clock as the runtime itself reads it: no step for the read.
uint64_t clockNowMs();
uint64_t wallNowMs();
// One pass of the pump without a clock step (waits step the clock themselves).
void servicePass();

// The recorder (--record): opened at start, fed by every pass.
void openRecording();
void recordBoard();
void recordPointer(const PointerState& before, uint64_t nowMs);

// The run's verdict: failures noted on the way, the checks at its end.
void noteFailure(int status);
int concludeRun(int status);
[[noreturn]] void finish(int status);
void checkExpectedTexts();
void checkExpectedScreenshot();
void openSerialWatch();

// Steps of the service pump that live with their own concern.
void replayScript(uint64_t now);
void presentIfDue(uint64_t now);
void handleWindowEvents();
bool loadScriptFrom(const char* path, uint64_t baseMs, bool fatal);
void saveNumberedScreenshot();
// The framebuffer as the window shows it, with the panel look applied.
const uint16_t* pictureAsSeen();
void noteFingerRead(uint64_t now);

}  // namespace zepa::detail
