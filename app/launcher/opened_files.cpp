/*
 * Routes opened files from the queue to a demo, the script picker or the firmware viewer, by name
 * ending and then by the script's header lines. Handling a file ends with a new current screen, so
 * when several are waiting the last one decides what stays visible.
 */
#include "opened_files.h"

#include <string>

#include "Arduino.h"
#include "board_config.h"
#include "board_switch.h"
#include "file_names.h"
#include "firmware_viewer.h"
#include "info_screen.h"
#include "launcher.h"
#include "screen_style.h"
#include "script_header.h"
#include "zepa.h"
#include "zepa_printable.h"

namespace launcher {

namespace {

constexpr uint16_t kPickerBar = 0x241C;

// The whole value must match exactly; an empty one, from a script without a board line, names no
// other board.
bool namesOtherBoard(const std::string& board) {
    for (const char* value : kOtherBoardValues) {
        if (board == value) {
            return true;
        }
    }
    return false;
}

}  // namespace

void handleOpenedFiles() {
    std::string path;
    while (zepa::takeOpenedFile(path)) {
        Serial.printf("ZEPA: opened %s\n", zepa::printableName(path).c_str());
        handleOpenedFile(path.c_str());
    }
}

void handleOpenedFile(const char* path) {
    // The name alone decides; the content is not examined here.
    if (isTouchScriptName(path)) {
        startScript(path);
    } else {
        showFirmware(path);
    }
}

// A successful board switch ends this process here; when the other build is missing the
// script runs in this one.
void startScript(const char* path) {
    const ScriptHeader header = readScriptHeader(path);
    if (namesOtherBoard(header.board)) {
        switchBoard(path);
    }
    if (const Demo* demo = findDemo(header.demo.c_str())) {
        startDemo(*demo);
    } else {
        showScriptPicker(path);
    }
    // Comes after the demo's setup, and also after the picker, whose text promises that the script
    // plays once a demo is chosen.
    zepa::playTouchScript(path);
}

void showScriptPicker(const char* path) {
    enterInfoScreen();
    drawHeader("TOUCH SCRIPT", kPickerBar);
    printLine(baseName(path).c_str(), kYellow);
    printLine("No '# demo: <name>' line, so pick a demo:", kWhite);
    printLine("the script plays as soon as it starts.", kLightGrey);
    printLine("", kWhite);
    printLine(kTapForMenu, kMidGrey);
}

}  // namespace launcher
