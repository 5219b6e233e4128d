// A test sketch for the runtime's clock. Its file arguments are commands, run in
// order during setup(); each measures itself on micros() and prints the result:
//   delay:N     delay(N)                          "delay N: U us"
//   delayus:N   delayMicroseconds(N)              "delayus N: U us"
//   yield:N     N calls of yield()                "yield N: U us"
//   fill:N      N full-screen fills               "fill N: U us"
//   poll:N      reads millis() until N ms passed  "poll N: R reads"
//   touch       passes the pump until the finger is down   "touch at M"
// Then it prints "ready", and loop() paints a 3x3 square under the finger in a
// colour that follows the clock, and reports each press and release with its time.
#include <cstdlib>
#include <string>

#include "tresk_board.h"
#include "zepa.h"

namespace {

constexpr unsigned long kLoopDelayMs = 5;
constexpr uint32_t kColourMultiplier = 2654435761u;

bool wasDown = false;

unsigned long measure(void (*action)(unsigned long), unsigned long count) {
    const unsigned long start = micros();
    action(count);
    return micros() - start;
}

void fills(unsigned long count) {
    for (unsigned long i = 0; i < count; ++i) tresk::display.fillScreen(static_cast<uint16_t>(i));
}

void yields(unsigned long count) {
    for (unsigned long i = 0; i < count; ++i) yield();
}

unsigned long pollReads(unsigned long ms) {
    unsigned long reads = 1;
    for (const unsigned long start = millis(); millis() - start < ms;) ++reads;
    return reads;
}

void waitForTouch() {
    while (!zepa::pointer().down) zepa::service();
    Serial.printf("touch at %lu\n", millis());
}

void run(const std::string& command) {
    const size_t colon = command.find(':');
    const std::string verb = command.substr(0, colon);
    const unsigned long count = colon == std::string::npos ? 0 : std::strtoul(command.c_str() + colon + 1, nullptr, 10);
    if (verb == "delay") {
        Serial.printf("delay %lu: %lu us\n", count, measure([](unsigned long n) { delay(n); }, count));
    } else if (verb == "delayus") {
        Serial.printf("delayus %lu: %lu us\n", count, measure([](unsigned long n) { delayMicroseconds(n); }, count));
    } else if (verb == "yield") {
        Serial.printf("yield %lu: %lu us\n", count, measure(yields, count));
    } else if (verb == "fill") {
        Serial.printf("fill %lu: %lu us\n", count, measure(fills, count));
    } else if (verb == "poll") {
        Serial.printf("poll %lu: %lu reads\n", count, pollReads(count));
    } else if (verb == "touch") {
        waitForTouch();
    } else {
        Serial.printf("unknown command %s\n", command.c_str());
    }
}

}  // namespace

void setup() {
    tresk::display.begin();
    std::string command;
    while (zepa::takeOpenedFile(command)) run(command);
    Serial.printf("ready\n");
}

void loop() {
    const zepa::PointerState finger = zepa::pointer();
    if (finger.down) {
        const auto colour = static_cast<uint16_t>((millis() * kColourMultiplier) >> 16);
        tresk::display.fillRect(static_cast<int16_t>(finger.x - 1), static_cast<int16_t>(finger.y - 1), 3, 3, colour);
    }
    if (finger.down != wasDown) Serial.printf("%s at %lu\n", finger.down ? "down" : "up", millis());
    wasDown = finger.down;
    delay(kLoopDelayMs);
}
