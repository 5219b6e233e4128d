// The service pump: script replay, window events, presentation, the exit time;
// the finger, the key queue and teardown.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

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

// The thread that runs main(); only it may pass the pump (the window lives there).
const std::thread::id kMainThread = std::this_thread::get_id();

// Window input is taken on the first pass of each millisecond of the sketch's
// clock: a recorded touch, replayed at its millisecond, then lands on the same
// pass as it did live.
uint64_t lastInputMs = UINT64_MAX;

void takeWindowInput(uint64_t now) {
    if (now == lastInputMs) return;
    lastInputMs = now;
    handleWindowEvents();
}

int16_t clampToPanel(int value, int16_t size) {
    return static_cast<int16_t>(std::min(std::max(value, 0), size - 1));
}

void movePointer(const window::Event& event) {
    currentPointer.x = clampToPanel(event.x, width);
    currentPointer.y = clampToPanel(event.y, height);
}

void handleKey(const window::Event& event) {
    if (event.key == kEscape) finish(kExitSuccess);
    if (event.command || event.key < 0 || event.key > kHighestQueuedKey) return;
    keys.push_back(event.key);
    if (event.key == kScreenshotKey) saveNumberedScreenshot();
}

void handleButton(const window::Event& event, bool down) {
    if (event.button != kLeftButton) return;
    currentPointer.down = down;
    movePointer(event);
}

void handleEvent(const window::Event& event) {
    using Kind = window::Event::Kind;
    switch (event.kind) {
        case Kind::Quit: finish(kExitSuccess);
        case Kind::Exposed: dirty = true; break;
        case Kind::Key: handleKey(event); break;
        case Kind::Motion: movePointer(event); break;
        case Kind::ButtonDown: handleButton(event, true); break;
        case Kind::ButtonUp: handleButton(event, false); break;
        case Kind::Drop: openedFiles.push_back(event.path); break;
        case Kind::None: break;
    }
}

void reportExitScreenshot(const std::string& path) {
    const std::string shown = printableName(path);
    if (saveScreenshot(path.c_str())) {
        std::fprintf(stderr, "zepa: saved %s\n", shown.c_str());
    } else {
        std::fprintf(stderr, "zepa: could not write %s\n", shown.c_str());
        noteFailure(kExitScreenshotNotWritten);
    }
}

}  // namespace

namespace detail {

void handleWindowEvents() {
    if (options.headless || !window::exists()) return;
    window::Event event;
    while (window::poll(event)) handleEvent(event);
}

void servicePass() {
    if (inService || std::this_thread::get_id() != kMainThread) return;
    inService = true;
    const uint64_t now = clockNowMs();
    replayScript(now);
    const PointerState before = currentPointer;
    takeWindowInput(now);
    recordPointer(before, now);
    presentIfDue(wallNowMs());
    inService = false;
    if (options.exitAfterMs >= 0 && static_cast<int64_t>(now) >= options.exitAfterMs) finish(kExitSuccess);
}

}  // namespace detail

PointerState pointer() {
    noteFingerRead(clockNowMs());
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
    if (done) return;
    done = true;
    std::fflush(stdout);
    for (const std::string& path : options.screenshotPaths) reportExitScreenshot(path);
    window::destroy();
}

void restart() {
    handOver();
    if (arguments && arguments[0]) execvp(arguments[0], arguments);
    std::fprintf(stderr, "zepa: restart failed (%s)\n", arguments ? std::strerror(errno) : "no command line");
    std::exit(1);
}

}  // namespace zepa
