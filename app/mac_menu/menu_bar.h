// The desktop menu bar: File (Open…, Open Recent, Close) and Help. Its
// choices feed the runtime's opened-file and key queues, and every file the
// launcher takes is recorded in the system's recent-documents list.
#pragma once
#include "menu_platform.h"

namespace menubar {

// The identifier under which the application bundle declares touch scripts
// (files ending in ".zepatouch"); the open panel only looks it up.
inline constexpr char kTouchScriptType[] = "com.tresk.zepa.touch-script";
// Opened by Help when the application bundle carries no help page.
inline constexpr char kReadMeAddress[] = "https://github.com/tresk/zepa#readme";
// The help page among the bundle's resources.
inline constexpr char kHelpPageName[] = "ZEPA Help";
inline constexpr char kHelpPageExtension[] = "html";

// The runtime's windowCreated hook: builds the File and Help menus.
void installMenus();
// The runtime's fileOpened hook: records path as a recent document.
void noteRecent(const char* path);

// What the menu controller does with the messages the platform sends it.
void perform(MenuAction action, const MenuItem& sender);
void menuNeedsUpdate(const Menu& menu);
bool validateMenuItem(const MenuItem& item);

}  // namespace menubar
