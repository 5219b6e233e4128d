// A private X server (Xvfb) for window tests, and the few things a test does to
// a window that xdotool cannot: close it as a window manager would, drop files
// on it through the XDND protocol, and read back the pixels it shows.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

typedef struct _XDisplay Display;

namespace zt {

// Xvfb on a display number that it picks itself (-displayfd), stopped on destruction.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool running() const { return !display_.empty(); }
    const std::string& display() const { return display_; }  // ":N", empty when Xvfb failed to start
    const std::string& failure() const { return failure_; }

private:
    pid_t pid_ = -1;
    std::string display_;
    std::string failure_;
};

struct WindowGeometry {
    int x = 0;  // upper-left corner on the screen
    int y = 0;
    int width = 0;
    int height = 0;
};

// One Xlib connection to a display.
class XClient {
public:
    explicit XClient(const std::string& display);
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    bool connected() const { return display_ != nullptr; }
    std::string title(unsigned long window);
    WindowGeometry geometry(unsigned long window);
    // 0xRRGGBB of one pixel of what the window shows.
    uint32_t pixel(unsigned long window, int x, int y);
    // Paints over the whole window, as another window on top would leave it.
    void paint(unsigned long window, uint32_t rgb);
    // Tells the window that it must redraw itself.
    void expose(unsigned long window);
    // The WM_DELETE_WINDOW message that a window manager sends for the close button.
    void requestClose(unsigned long window);
    // Drops files on the window as a file manager would (text/uri-list); true when
    // the window finished the drop.
    bool dropFiles(unsigned long window, const std::vector<std::string>& paths, int timeoutMs = 5000);

private:
    Display* display_ = nullptr;
};

// xdotool with DISPLAY set; the exit status and output.
struct XdotoolResult {
    int status = -1;
    std::string out;
};
XdotoolResult xdotool(const std::string& display, const std::vector<std::string>& args);

// Polls `xdotool search --name` until one window matches; 0 on timeout.
unsigned long findWindow(const std::string& display, const std::string& name, int timeoutMs = 10000);

}  // namespace zt
