// A program whose menu bar is hooked into the runtime by the static
// initialiser alone, on the in-memory platform layer. It attaches a panel,
// prints the menus that exist then, takes every opened file and prints the
// files recorded as recent documents.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "memory_menu_platform.h"
#include "zepa.h"

namespace {

using menubar::MemoryMenuPlatform;

void printMenu(const menubar::Menu& menu, const std::string& indent) {
    for (const menubar::MenuItem& item : MemoryMenuPlatform::menuOf(menu).items) {
        const menubar::MemoryMenuItem& entry = MemoryMenuPlatform::itemOf(item);
        std::printf("%s%s\n", indent.c_str(), entry.separator ? "-" : entry.title.c_str());
        if (entry.submenu) printMenu(entry.submenu, indent + "  ");
    }
}

}  // namespace

void setup() {
    zepa::attachPanel("probe", 320, 240);
    menubar::Menu mainMenu = menubar::memoryMenuPlatform().mainMenu();
    if (mainMenu) {
        printMenu(mainMenu, "");
    } else {
        std::printf("no menu bar\n");
    }
}

void loop() {
    std::string path;
    while (zepa::takeOpenedFile(path)) std::printf("taken %s\n", path.c_str());
    for (const std::string& noted : menubar::memoryMenuPlatform().notedPaths) {
        std::printf("recent %s\n", noted.c_str());
    }
    std::exit(0);
}
