// The service pump: script replay, window events, presentation, the exit time;
// the finger, the key queue and teardown.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Arduino.h"
#include "zepa_printable.h"
#include "zepa_state.h"
#include "zepa_window.h"

namespace zepa {
namespace {

using namespace detail;

constexpr int kEscape = 27;
constexpr int kScreenshotKey = 's';
constexpr int kHighestQueuedKey = 127;
constexpr int kLeftButton = 1;

[[noreturn]] void endProgram() {
    shutdown();
    std::exit(0);
}

// Needs a size of at least 1. On a panel 320 wide, 400 becomes 319 and -5 becomes 0.
int16_t clampToPanel(int value, int16_t size) {
    return static_cast<int16_t>(std::min(std::max(value, 0), size - 1));
}

void movePointer(const window::Event& event) {
    currentPointer.x = clampToPanel(event.x, width);
    currentPointer.y = clampToPanel(event.y, height);
}

void handleKey(const window::Event& event) {
    if (event.key == kEscape) endProgram();
    // Negative keys must stay out of the queue because takeKey returns -1 for an empty one. SDL's
    // codes for keys without a character, such as the arrows, lie far above 127.
    if (event.command || event.key < 0 || event.key > kHighestQueuedKey) return;
    keys.push_back(event.key);
    // The key has already been queued, so the sketch receives it too.
    if (event.key == kScreenshotKey) saveNumberedScreenshot();
}

// The position is taken along with the button, so a press lands where it was made even if no
// motion event came first.
void handleButton(const window::Event& event, bool down) {
    if (event.button != kLeftButton) return;
    currentPointer.down = down;
    movePointer(event);
}

void handleEvent(const window::Event& event) {
    using Kind = window::Event::Kind;
    switch (event.kind) {
        // Needs no break, since endProgram does not return.
        case Kind::Quit: endProgram();
        case Kind::Exposed: dirty = true; break;
        case Kind::Key: handleKey(event); break;
        case Kind::Motion: movePointer(event); break;
        case Kind::ButtonDown: handleButton(event, true); break;
        case Kind::ButtonUp: handleButton(event, false); break;
        // Joins the queue that queueOpenedFile fills, for takeOpenedFile to hand out.
        case Kind::Drop: openedFiles.push_back(event.path); break;
        case Kind::None: break;
    }
}

void reportExitScreenshot() {
    // The escaped name is for messages only; the file is opened under the path as given.
    const std::string shown = printableName(options.screenshotPath);
    if (saveScreenshot(options.screenshotPath.c_str())) {
        std::fprintf(stderr, "zepa: saved %s\n", shown.c_str());
    } else {
        std::fprintf(stderr, "zepa: could not write %s\n", shown.c_str());
    }
}

}  // namespace

namespace detail {

void handleWindowEvents() {
    if (options.headless || !window::exists()) return;
    window::Event event;
    while (window::poll(event)) handleEvent(event);
}

}  // namespace detail

// One pass of the pump. The script goes before the window events, so a mouse event in the same
// pass has the last word on the finger, and presenting comes after both. A call made from inside a
// pass returns at once instead of nesting.
void service() {
    if (inService) return;
    inService = true;
    const uint64_t now = millis();
    replayScript(now);
    handleWindowEvents();
    presentIfDue(now);
    inService = false;
    // A negative limit means none, while 0 ends the program after its first pass. The check comes
    // last, so the final pass is still presented.
    if (options.exitAfterMs >= 0 && static_cast<int64_t>(now) >= options.exitAfterMs) endProgram();
}

PointerState pointer() {
    // The script depends on this count: mayApply holds back the next scripted press or release
    // until the finger has been read, so an uncounted read could stall the replay.
    noteFingerRead(millis());
    return currentPointer;
}

void queueKey(int key) { keys.push_back(key); }

int takeKey() {
    if (keys.empty()) return -1;
    const int key = keys.front();
    keys.pop_front();
    return key;
}

void shutdown() {
    static bool done = false;
    // Several ways of ending lead here; the guard keeps a later call from saving the screenshot
    // again.
    if (done) return;
    done = true;
    std::fflush(stdout);
    if (!options.screenshotPath.empty()) reportExitScreenshot();
    window::destroy();
}

void restart() {
    handOver();
    // On success execvp replaces the process and never returns, without running exit handlers or
    // static destructors. Whatever must be finished has to happen before it, and the lines below
    // handle failure only.
    if (arguments && arguments[0]) execvp(arguments[0], arguments);
    std::fprintf(stderr, "zepa: restart failed (%s)\n", arguments ? std::strerror(errno) : "no command line");
    std::exit(1);
}

}  // namespace zepa
