// What the firmware viewer says about an opened file taken for an ESP32 application image:
// its name and size and, when it carries the image magic, the header and the first segments.
#pragma once
#include <cstdint>
#include <functional>

namespace launcher {

using LinePrinter = std::function<void(const char* text, uint16_t colour)>;

// Reads path (never more than the headers) and hands each body line of the viewer's screen,
// with its colour, to printLine in order. The file is closed before it returns.
void printFirmwareSummary(const char* path, const LinePrinter& printLine);

}  // namespace launcher
