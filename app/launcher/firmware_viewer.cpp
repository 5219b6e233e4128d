/*
 * Switches to a cleared information screen, draws its title bar and then lets the firmware summary
 * write its lines below through printLine.
 */
#include "firmware_viewer.h"

#include "firmware_summary.h"
#include "info_screen.h"
#include "launcher.h"

namespace launcher {

namespace {

constexpr uint16_t kFirmwareBar = 0xC8A4;

}  // namespace

void showFirmware(const char* path) {
    enterInfoScreen();
    drawHeader("ESP32 FIRMWARE", kFirmwareBar);
    printFirmwareSummary(path, printLine);
}

}  // namespace launcher
