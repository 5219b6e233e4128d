// Hooks the menu bar into the runtime before main starts, so that the runtime
// finds them when it creates the window and whenever it hands out a file.
#include "menu_bar.h"
#include "zepa.h"

namespace {

struct HookInstaller {
    HookInstaller() {
        menubar::menuPlatform().withAutoreleasePool([] {
            zepa::PlatformHooks hooks;
            hooks.windowCreated = menubar::installMenus;
            hooks.fileOpened = menubar::noteRecent;
            zepa::setPlatformHooks(hooks);
        });
    }
};

const HookInstaller installer;

}  // namespace
