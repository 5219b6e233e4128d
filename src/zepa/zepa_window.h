// The SDL presenter: the only part of the program that knows SDL. Without a
// window (headless, or after a failure) none of these is called except destroy.
#pragma once
#include <cstdint>
#include <string>

namespace zepa::window {

// Creates the window and renderer, at the largest scale up to scale that fits the display; false (after printing why) when that failed.
bool open(const char* title, int width, int height, int scale);
bool exists();
// Re-attachment: a new window size, and a fresh texture of the panel size.
void resize(int width, int height, int scale);
void preparePanel(int width, int height);  // logical size for rendering and mouse input
void createTexture(int width, int height);
void present(const uint16_t* pixels, int width);
void destroy();

struct Event {
    enum class Kind { None, Quit, Exposed, Key, Motion, ButtonDown, ButtonUp, Drop };
    Kind kind = Kind::None;
    int key = 0;           // Key: SDL key code
    bool command = false;  // Key: a GUI (command) modifier is held
    int button = 0;        // ButtonDown/ButtonUp: 1 is the left button
    int x = 0;             // Motion and buttons: position in panel pixels (not clamped)
    int y = 0;
    std::string path;      // Drop: the dropped file
};

// Takes the next pending event; false when none is left.
bool poll(Event& event);

// One scale for both sides of a width x height panel: scale, lowered (never below 1) so
// that no side of the window exceeds the largest that window systems accept. open and
// resize lower it further to fit the display.
int windowScale(int width, int height, int scale);

}  // namespace zepa::window
