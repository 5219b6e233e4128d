/*
 * Runs a private Xvfb server and drives windows on it from outside, both as an X client and
 * through xdotool. The server comes first: its display string is what XClient, xdotool and
 * findWindow connect with, and the id found by findWindow is what the XClient methods take.
 * Requests to a program travel as synthetic events, while titles, geometry and pixels are read
 * from the X server. A file drop is a conversation: dropFiles announces it, then serveDrop answers
 * the target on the same connection until it reports the end.
 */
#include "x_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cctype>
#include <cstring>
#include <thread>

#include "process.h"

namespace zt {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kXvfbStartMs = 10000;
constexpr long kXdndVersion = 5;
// The slash is in this set so that a path keeps its separators in the URI.
constexpr char kUnreserved[] = "-._~/";

// Reads the display number that Xvfb writes to its -displayfd descriptor.
std::string readDisplayNumber(int fd) {
    std::string number;
    const auto deadline = Clock::now() + std::chrono::milliseconds(kXvfbStartMs);
    while (Clock::now() < deadline) {
        pollfd ready{fd, POLLIN, 0};
        // Waiting in slices of 100 ms lets the loop check its deadline while the server is silent.
        if (poll(&ready, 1, 100) <= 0) continue;
        char c = 0;
        // End of file means the server exited before it wrote a whole line.
        if (read(fd, &c, 1) != 1) break;
        // Only the newline completes the number: a lone "1" may be the start of "12".
        if (c == '\n') return number;
        number += c;
    }
    return "";
}

std::string fileUri(const std::string& path) {
    std::string uri = "file://";
    for (const unsigned char c : path) {
        if (std::isalnum(c) || std::strchr(kUnreserved, c)) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri;
}

// Xlib takes the items of a format 32 message as C longs, even where a long has 64 bits.
XEvent clientMessage(Display* display, Window to, const char* type, const long (&data)[5]) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = display;
    event.xclient.window = to;
    event.xclient.message_type = XInternAtom(display, type, False);
    event.xclient.format = 32;
    for (int i = 0; i < 5; ++i) event.xclient.data.l[i] = data[i];
    return event;
}

// With an empty event mask the event goes to the client that created the window, whatever events
// it selected.
void send(Display* display, Window to, const char* type, const long (&data)[5]) {
    XEvent event = clientMessage(display, to, type, data);
    XSendEvent(display, to, False, NoEventMask, &event);
    XFlush(display);
}

// Hands the uri list to the window that asked for the selection.
void answerSelectionRequest(Display* display, const XSelectionRequestEvent& request, const std::string& uris) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = display;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    // None tells the requestor that the conversion was refused; it stays so for every target but
    // text/uri-list.
    reply.xselection.property = None;
    if (request.target == XInternAtom(display, "text/uri-list", False)) {
        // The data must be in the property before the notification goes out, as that tells the
        // requestor to read it.
        XChangeProperty(display, request.requestor, request.property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(uris.data()), static_cast<int>(uris.size()));
        reply.xselection.property = request.property;
    }
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
    XFlush(display);
}

// Serves the drop's selection until the target reports XdndFinished.
bool serveDrop(Display* display, const std::string& uris, int timeoutMs) {
    const Atom finished = XInternAtom(display, "XdndFinished", False);
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < deadline) {
        // XNextEvent blocks on an empty queue and would overrun the deadline, so it is called only
        // when an event is pending.
        if (XPending(display) == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionRequest) answerSelectionRequest(display, event.xselectionrequest, uris);
        if (event.type == ClientMessage && event.xclient.message_type == finished) return true;
    }
    return false;
}

}  // namespace

XServer::XServer() {
    int fds[2];
    if (pipe(fds) != 0) {
        failure_ = "pipe failed";
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        // A test that dies without its destructors must not leave the server behind.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(fds[0]);
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, 0);
        dup2(devNull, 1);
        dup2(devNull, 2);
        const std::string fd = std::to_string(fds[1]);
        execl(ZEPA_XVFB, ZEPA_XVFB, "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
              static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit skips the exit handlers and buffered output that
        // the child copied from the test process.
        _exit(127);
    }
    // While the parent held its own copy of the write end, a server that died would never show as
    // end of file.
    close(fds[1]);
    const std::string number = pid_ > 0 ? readDisplayNumber(fds[0]) : "";
    close(fds[0]);
    // pid_ is kept on this path, so the destructor still stops a server that was merely too slow.
    if (number.empty()) {
        failure_ = std::string("Xvfb (") + ZEPA_XVFB + ") did not report a display";
        return;
    }
    display_ = ":" + number;
}

XServer::~XServer() {
    // After a failed fork pid_ is -1, and kill(-1) would signal every process this user may
    // signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

// Xlib's default handler ends the process on any protocol error, such as a
// request about a window whose program has just exited; a test reports it instead.
int ignoreError(Display*, XErrorEvent*) { return 0; }

// The error handler belongs to the whole process, not to this connection.
XClient::XClient(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
    XSetErrorHandler(ignoreError);
}

XClient::~XClient() {
    if (display_) XCloseDisplay(display_);
}

std::string XClient::title(unsigned long window) {
    char* name = nullptr;
    if (!XFetchName(display_, window, &name) || !name) return "";
    std::string result = name;
    XFree(name);
    return result;
}

// The attributes give a position relative to the parent window; translating the window's origin to
// the root gives screen coordinates. A failed query returns the default geometry.
WindowGeometry XClient::geometry(unsigned long window) {
    WindowGeometry result;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window, &attributes)) return result;
    Window child;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &result.x, &result.y, &child);
    result.width = attributes.width;
    result.height = attributes.height;
    return result;
}

uint32_t XClient::pixel(unsigned long window, int x, int y) {
    XImage* image = XGetImage(display_, window, x, y, 1, 1, AllPlanes, ZPixmap);
    // Lies outside the 24-bit range of the masked values below, so it differs from every pixel
    // read.
    if (!image) return 0xFFFFFFFF;
    const uint32_t value = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return value;
}

void XClient::paint(unsigned long window, uint32_t rgb) {
    const WindowGeometry size = geometry(window);
    GC gc = XCreateGC(display_, window, 0, nullptr);
    XSetForeground(display_, gc, rgb);
    XFillRectangle(display_, window, gc, 0, 0, static_cast<unsigned>(size.width), static_cast<unsigned>(size.height));
    XFreeGC(display_, gc);
    // Waits until the server has processed the fill, so the colour is in place on return.
    XSync(display_, False);
}

void XClient::expose(unsigned long window) {
    const WindowGeometry size = geometry(window);
    // The zeroed fields matter: the area starts at (0, 0), and a count of 0 says that no further
    // Expose follows.
    XEvent event{};
    event.xexpose.type = Expose;
    event.xexpose.display = display_;
    event.xexpose.window = window;
    event.xexpose.width = size.width;
    event.xexpose.height = size.height;
    XSendEvent(display_, window, False, ExposureMask, &event);
    XFlush(display_);
}

// Asks the program to close its own window, so that it can shut down and return its own exit
// status.
void XClient::requestClose(unsigned long window) {
    const long data[5] = {static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False)), CurrentTime, 0, 0, 0};
    send(display_, window, "WM_PROTOCOLS", data);
}

bool XClient::dropFiles(unsigned long window, const std::vector<std::string>& paths, int timeoutMs) {
    std::string uris;
    for (const auto& path : paths) uris += fileUri(path) + "\r\n";
    // This window is never mapped; it owns the selection and is the address for the target's
    // replies.
    const Window source = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display_, XInternAtom(display_, "XdndSelection", False), source, CurrentTime);
    const WindowGeometry at = geometry(window);
    const long uriList = static_cast<long>(XInternAtom(display_, "text/uri-list", False));
    const long copy = static_cast<long>(XInternAtom(display_, "XdndActionCopy", False));
    const long self = static_cast<long>(source);
    // Root coordinates with x in the high 16 bits and y in the low ones: a 640x480 window at (100,
    // 50) has its centre at (420, 290), packed as 420 << 16 | 290.
    const long centre = static_cast<long>(at.x + at.width / 2) << 16 | (at.y + at.height / 2);
    // The version sits in the top byte, 5 << 24; the clear lowest bit says that the types are all
    // listed in this message.
    send(display_, window, "XdndEnter", {self, kXdndVersion << 24, uriList, None, None});
    send(display_, window, "XdndPosition", {self, 0, centre, CurrentTime, copy});
    send(display_, window, "XdndDrop", {self, 0, CurrentTime, 0, 0});
    const bool done = serveDrop(display_, uris, timeoutMs);
    // The source must live until serving ends, because the target fetches the URIs through it.
    XDestroyWindow(display_, source);
    XFlush(display_);
    return done;
}

XdotoolResult xdotool(const std::string& display, const std::vector<std::string>& args) {
    RunOptions options;
    options.env = {"DISPLAY=" + display};
    const RunResult run = runProgram(ZEPA_XDOTOOL, args, options);
    return {run.status, run.out};
}

unsigned long findWindow(const std::string& display, const std::string& name, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < deadline) {
        const XdotoolResult found = xdotool(display, {"search", "--name", name});
        // xdotool prints one id per line and stoul stops at the first newline, so the first match
        // wins.
        if (found.status == 0 && !found.out.empty()) return std::stoul(found.out);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // No X window has the id 0, so it can stand for a timeout.
    return 0;
}

}  // namespace zt
