// The menu bar's behaviour, the same on every platform layer.
#include "menu_bar.h"

#include <algorithm>

#include "zepa.h"

namespace menubar {
namespace {

// Builds the File and Help menus and carries out what their items ask, reaching the system through
// MenuPlatform. installMenus creates the controller and the menus; after that the platform calls
// back: perform runs a chosen item's action, menuNeedsUpdate refills the Open Recent submenu and
// validateMenuItem says whether an item may be chosen. Files picked in the panel or the submenu
// leave through zepa::queueOpenedFile, while noteRecent adds paths to the recent list. The shared
// state is controller, which must hold its object before items are built, because addItem makes
// that object their target.
constexpr char kOpenTitle[] = "Open\u2026";
constexpr char kOpenPanelMessage[] =
    "Open a ZEPA touch script (.zepatouch) or an ESP32 firmware image (.bin)";
constexpr char kFirmwareExtension[] = "bin";
// Close sends the launcher the M key, which returns it to its menu.
constexpr int kMenuKey = 'm';
constexpr double kRecentIconSize = 16;

// The controller's state: the platform object the menus talk to, and the
// Open Recent submenu it rebuilds.
struct MenuController {
    Controller object;
    Menu recentMenu;
};

// Empty until installMenus assigns it; before that menuNeedsUpdate ignores every menu, since a
// non-empty menu never equals an empty reference.
MenuController controller;

MenuItem addItem(MenuPlatform& platform, const Menu& menu, const std::string& title,
                 MenuAction action, const std::string& key) {
    MenuItem item = platform.newItem(title, action, key);
    platform.setTarget(item, controller.object);
    platform.addItem(menu, item);
    return item;
}

// An item without an action that opens submenu.
MenuItem submenuItem(MenuPlatform& platform, const std::string& title, const Menu& submenu) {
    MenuItem item = platform.newItem(title, MenuAction::none, "");
    platform.setSubmenu(item, submenu);
    return item;
}

Menu mainMenuOrNew(MenuPlatform& platform) {
    Menu mainMenu = platform.mainMenu();
    if (!mainMenu) {
        mainMenu = platform.newMenu("");
        platform.setMainMenu(mainMenu);
    }
    return mainMenu;
}

Menu buildFileMenu(MenuPlatform& platform) {
    Menu file = platform.newMenu("File");
    platform.setAutoenablesItems(file, true);
    addItem(platform, file, kOpenTitle, MenuAction::openDocument, "o");

    // Left without items here: menuNeedsUpdate fills it on opening, and recognises it by this
    // stored reference, not by its title.
    controller.recentMenu = platform.newMenu("Open Recent");
    platform.setDelegate(controller.recentMenu, controller.object);
    platform.addItem(file, submenuItem(platform, "Open Recent", controller.recentMenu));

    platform.addItem(file, platform.separatorItem());
    addItem(platform, file, "Close", MenuAction::closeDocument, "w");
    return file;
}

Menu buildHelpMenu(MenuPlatform& platform) {
    Menu help = platform.newMenu("Help");
    addItem(platform, help, "ZEPA Help", MenuAction::showHelp, "?");
    return help;
}

void queuePathOf(MenuPlatform& platform, const std::string& path) {
    // The converted string is a temporary, so its pointer is valid only until this call returns.
    zepa::queueOpenedFile(platform.fileSystemRepresentation(path).c_str());
}

// The touch-script type and the "bin" type when the system knows them, and
// plain text always.
std::vector<ContentType> allowedContentTypes(MenuPlatform& platform) {
    std::vector<ContentType> types;
    for (const ContentType& type : {platform.typeWithIdentifier(kTouchScriptType),
                                    platform.typeWithFilenameExtension(kFirmwareExtension)}) {
        // An unknown type comes back nil and is dropped, so the list holds one to three types.
        if (type) types.push_back(type);
    }
    types.push_back(platform.plainTextType());
    return types;
}

void openDocument(MenuPlatform& platform) {
    OpenPanel panel = platform.openPanel();
    platform.setCanChooseFiles(panel, true);
    platform.setCanChooseDirectories(panel, false);
    platform.setAllowsMultipleSelection(panel, false);
    platform.setMessage(panel, kOpenPanelMessage);
    platform.setAllowedContentTypes(panel, allowedContentTypes(platform));
    // Any other response leaves the queue untouched.
    if (platform.runModal(panel) != kModalResponseOK) return;
    Url chosen = platform.URL(panel);
    if (chosen) queuePathOf(platform, platform.path(chosen));
}

// A file that has gone since it was listed is not queued; the entry stays.
void openRecent(MenuPlatform& platform, const MenuItem& sender) {
    Url url = sender ? platform.representedObject(sender) : Url();
    if (!url) return;
    std::string path = platform.path(url);
    if (platform.fileExistsAtPath(path)) {
        queuePathOf(platform, path);
    } else {
        platform.beep();
    }
}

void showHelp(MenuPlatform& platform) {
    Url page = platform.URLForResource(kHelpPageName, kHelpPageExtension);
    if (!page) page = platform.URLWithString(kReadMeAddress);
    if (page) platform.openURL(page);
}

void addRecentItem(MenuPlatform& platform, const Menu& menu, const Url& url) {
    std::string path = platform.path(url);
    MenuItem item = addItem(platform, menu, platform.lastPathComponent(url),
                            MenuAction::openRecent, "");
    // The item is already in the menu; references share one object, so what is set from here on
    // still reaches it. openRecent later reads the file back from this URL.
    platform.setRepresentedObject(item, url);
    Image icon = platform.iconForFile(path);
    if (icon) {
        platform.setSize(icon, kRecentIconSize, kRecentIconSize);
        platform.setImage(item, icon);
    }
    platform.setToolTip(item, path);
}

}  // namespace

void installMenus() {
    MenuPlatform& platform = menuPlatform();
    platform.withAutoreleasePool([&platform] {
        Menu mainMenu = mainMenuOrNew(platform);
        // Must come before buildFileMenu, which uses the object as target and delegate and then
        // stores recentMenu; assigning afterwards would wipe that submenu.
        controller = {platform.newController(), Menu()};

        Menu file = buildFileMenu(platform);
        // Puts File after the first existing item without passing the end: a new, empty main menu
        // gives index 0, one with five items gives 1.
        int fileIndex = std::min(platform.numberOfItems(mainMenu), 1);
        platform.insertItem(mainMenu, submenuItem(platform, "File", file), fileIndex);

        Menu help = buildHelpMenu(platform);
        platform.addItem(mainMenu, submenuItem(platform, "Help", help));
        platform.setHelpMenu(help);
    });
}

void noteRecent(const char* path) {
    MenuPlatform& platform = menuPlatform();
    platform.withAutoreleasePool([&platform, path] {
        std::optional<std::string> text = platform.stringWithUTF8String(path);
        // A null path or one that is not UTF-8 is skipped silently.
        if (!text) return;
        Url url = platform.fileURLWithPath(*text);
        if (url) platform.noteNewRecentDocumentURL(url);
    });
}

void perform(MenuAction action, const MenuItem& sender) {
    MenuPlatform& platform = menuPlatform();
    switch (action) {
    case MenuAction::openDocument: openDocument(platform); break;
    case MenuAction::openRecent: openRecent(platform, sender); break;
    case MenuAction::clearRecent: platform.clearRecentDocuments(sender); break;
    case MenuAction::closeDocument: zepa::queueKey(kMenuKey); break;
    case MenuAction::showHelp: showHelp(platform); break;
    case MenuAction::none: break;
    }
}

void menuNeedsUpdate(const Menu& menu) {
    if (!menu || menu != controller.recentMenu) return;
    MenuPlatform& platform = menuPlatform();
    // Without this, each opening would append the list again. Three recent files give five items:
    // three files, a separator and Clear Menu; no files give a disabled Clear Menu alone.
    platform.removeAllItems(menu);
    std::vector<Url> recent = platform.recentDocumentURLs();
    for (const Url& url : recent) addRecentItem(platform, menu, url);
    if (!recent.empty()) platform.addItem(menu, platform.separatorItem());
    MenuItem clear = addItem(platform, menu, "Clear Menu", MenuAction::clearRecent, "");
    platform.setEnabled(clear, !recent.empty());
}

bool validateMenuItem(const MenuItem& item) {
    MenuPlatform& platform = menuPlatform();
    // Only Clear Menu depends on the list, by the same test that menuNeedsUpdate uses; other
    // actions are valid without the list being fetched.
    return platform.action(item) != MenuAction::clearRecent ||
           !platform.recentDocumentURLs().empty();
}

}  // namespace menubar
