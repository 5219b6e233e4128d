// Files the user opens (command line, drop, menu bar): touch scripts start the demo they
// name with the script replaying, switch to the board they were made on, or show a picker;
// everything else goes to the firmware viewer.
#pragma once

namespace launcher {

// The opened-file step of loop(): handles every file waiting in the queue, oldest first.
void handleOpenedFiles();
// A touch script by its name ending, anything else the firmware viewer.
void handleOpenedFile(const char* path);
void startScript(const char* path);
// The "TOUCH SCRIPT" information screen for a script that names no known demo.
void showScriptPicker(const char* path);

}  // namespace launcher
