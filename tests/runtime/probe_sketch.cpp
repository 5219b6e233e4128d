// A test sketch that drives the runtime's own calls from a fresh process. Its
// file arguments are commands, run in order during setup():
//   hook              install both platform hooks; each reports on the serial port
//   attach:NAME:WxH   zepa::attachPanel (NAME "-" passes a null name)
//   fill:RRRR         fill the framebuffer with an RGB565 value (hex) and mark it dirty
//   panel             print the panel size and whether a framebuffer exists
//   random            print three random(100) values
//   executable        print zepa::executablePath()
//   shutdown          call zepa::shutdown()
//   exit:N            end the program with status N
// Then it prints "ready", and loop() reports every change of the finger with the
// time it was seen.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Arduino.h"
#include "zepa.h"

namespace {

zepa::PointerState lastPointer;

void windowCreated() { Serial.printf("window created\n"); }
void fileOpened(const char* path) { Serial.printf("file opened %s\n", path); }

void attach(const std::string& request) {
    const size_t colon = request.find(':');
    const std::string name = request.substr(0, colon);
    int width = 0;
    int height = 0;
    if (colon == std::string::npos || std::sscanf(request.c_str() + colon + 1, "%dx%d", &width, &height) != 2) {
        Serial.printf("bad attach %s\n", request.c_str());
        return;
    }
    zepa::attachPanel(name == "-" ? nullptr : name.c_str(), static_cast<int16_t>(width), static_cast<int16_t>(height));
}

void fill(const std::string& hex) {
    const auto colour = static_cast<uint16_t>(std::strtoul(hex.c_str(), nullptr, 16));
    uint16_t* pixels = zepa::framebuffer();
    const int count = zepa::panelWidth() * zepa::panelHeight();
    for (int i = 0; i < count; ++i) pixels[i] = colour;
    zepa::markDirty();
}

void run(const std::string& command) {
    const std::string verb = command.substr(0, command.find(':'));
    const std::string argument = verb.size() < command.size() ? command.substr(verb.size() + 1) : "";
    if (verb == "hook") {
        zepa::PlatformHooks hooks;
        hooks.windowCreated = windowCreated;
        hooks.fileOpened = fileOpened;
        zepa::setPlatformHooks(hooks);
    } else if (verb == "attach") {
        attach(argument);
    } else if (verb == "fill") {
        fill(argument);
    } else if (verb == "panel") {
        Serial.printf("panel %dx%d framebuffer %s\n", zepa::panelWidth(), zepa::panelHeight(),
                      zepa::framebuffer() ? "set" : "null");
    } else if (verb == "random") {
        const long first = random(100);
        const long second = random(100);
        Serial.printf("random %ld %ld %ld\n", first, second, random(100));
    } else if (verb == "executable") {
        Serial.printf("executable %s\n", zepa::executablePath());
    } else if (verb == "shutdown") {
        zepa::shutdown();
    } else if (verb == "exit") {
        std::fflush(stdout);
        std::exit(std::atoi(argument.c_str()));
    } else {
        Serial.printf("unknown command %s\n", command.c_str());
    }
}

}  // namespace

void setup() {
    std::string command;
    while (zepa::takeOpenedFile(command)) run(command);
    Serial.printf("ready\n");
}

void loop() {
    const zepa::PointerState now = zepa::pointer();
    if (now.down != lastPointer.down || now.x != lastPointer.x || now.y != lastPointer.y) {
        Serial.printf("pointer %s %d %d at %lu\n", now.down ? "down" : "up", now.x, now.y, millis());
        lastPointer = now;
    }
    delay(5);
}
