// The menu bar's platform layer kept in memory, for systems without AppKit:
// menus and the recent-documents list live here, the open panel answers
// what a test has set, and beeps and opened addresses are recorded.
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "menu_platform.h"

namespace menubar {

struct MemoryController {
    int serial = 0;  // 1 for the first controller made, 2 for the next, ...
};

struct MemoryMenu {
    std::string title;
    std::optional<bool> autoenablesItems;  // empty until set
    Controller delegate;
    std::vector<MenuItem> items;
};

struct MemoryMenuItem {
    std::string title;
    MenuAction action = MenuAction::none;
    std::string keyEquivalent;
    bool separator = false;
    Controller target;
    Menu submenu;
    Url representedObject;
    Image image;
    std::string toolTip;
    bool enabled = true;
};

struct MemoryUrl {
    std::string absoluteString;
    std::string path;  // empty unless it is a file URL
};

struct MemoryImage {
    std::string file;
    double width = 0;
    double height = 0;
};

struct MemoryContentType {
    std::string identifier;
};

// Settings left unset stay empty, so that a test sees what was applied.
struct MemoryOpenPanel {
    std::optional<bool> canChooseFiles;
    std::optional<bool> canChooseDirectories;
    std::optional<bool> allowsMultipleSelection;
    std::optional<std::string> message;
    std::vector<std::string> allowedContentTypes;  // identifiers
    int timesRun = 0;
};

class MemoryMenuPlatform final : public MenuPlatform {
public:
    // Identifiers of the types the system knows: plain text always, a
    // declared identifier as given, a filename extension as "ext:" + it.
    static constexpr char kPlainTextType[] = "public.plain-text";
    static std::string extensionType(const std::string& extension) { return "ext:" + extension; }

    // Set by a test.
    std::set<std::string> knownTypeIdentifiers;
    std::set<std::string> knownFilenameExtensions;
    long panelResponse = 0;         // what runModal returns
    std::string panelChoice;        // the chosen file's path; empty: the panel has no URL
    std::map<std::string, std::string> bundleResources;  // "name.extension" -> file path

    // Recorded.
    std::vector<std::string> notedPaths;  // every path noted as a recent document, in order
    int beeps = 0;
    std::vector<std::string> openedAddresses;  // absolute strings given to openURL
    Menu helpMenu;
    OpenPanel lastPanel;

    // Back to the state of a program just started: no menus, empty lists.
    void reset();

    // The user's side: opening a menu runs its delegate's menuNeedsUpdate;
    // choosing an item sends its action to its target, with the item as sender.
    void openMenu(const Menu& menu);
    void choose(const MenuItem& item);

    static MemoryMenu& menuOf(const Menu& menu) { return *menu.as<MemoryMenu>(); }
    static MemoryMenuItem& itemOf(const MenuItem& item) { return *item.as<MemoryMenuItem>(); }
    static MemoryUrl& urlOf(const Url& url) { return *url.as<MemoryUrl>(); }
    static MemoryImage& imageOf(const Image& image) { return *image.as<MemoryImage>(); }
    static MemoryOpenPanel& panelOf(const OpenPanel& panel) { return *panel.as<MemoryOpenPanel>(); }
    static MemoryController& controllerOf(const Controller& c) { return *c.as<MemoryController>(); }

    void withAutoreleasePool(const std::function<void()>& body) override;

    Menu mainMenu() override;
    void setMainMenu(const Menu& menu) override;
    void setHelpMenu(const Menu& menu) override;
    Controller newController() override;

    Menu newMenu(const std::string& title) override;
    void setAutoenablesItems(const Menu& menu, bool autoenables) override;
    void addItem(const Menu& menu, const MenuItem& item) override;
    void insertItem(const Menu& menu, const MenuItem& item, int index) override;
    int numberOfItems(const Menu& menu) override;
    void removeAllItems(const Menu& menu) override;
    void setDelegate(const Menu& menu, const Controller& delegate) override;

    MenuItem newItem(const std::string& title, MenuAction action,
                     const std::string& keyEquivalent) override;
    MenuItem separatorItem() override;
    void setTarget(const MenuItem& item, const Controller& target) override;
    void setSubmenu(const MenuItem& item, const Menu& submenu) override;
    void setRepresentedObject(const MenuItem& item, const Url& url) override;
    Url representedObject(const MenuItem& item) override;
    void setImage(const MenuItem& item, const Image& image) override;
    void setToolTip(const MenuItem& item, const std::string& toolTip) override;
    void setEnabled(const MenuItem& item, bool enabled) override;
    MenuAction action(const MenuItem& item) override;

    OpenPanel openPanel() override;
    void setCanChooseFiles(const OpenPanel& panel, bool can) override;
    void setCanChooseDirectories(const OpenPanel& panel, bool can) override;
    void setAllowsMultipleSelection(const OpenPanel& panel, bool allows) override;
    void setMessage(const OpenPanel& panel, const std::string& message) override;
    void setAllowedContentTypes(const OpenPanel& panel,
                                const std::vector<ContentType>& types) override;
    long runModal(const OpenPanel& panel) override;
    Url URL(const OpenPanel& panel) override;

    ContentType typeWithIdentifier(const std::string& identifier) override;
    ContentType typeWithFilenameExtension(const std::string& extension) override;
    ContentType plainTextType() override;

    std::string path(const Url& url) override;
    std::string lastPathComponent(const Url& url) override;
    Url fileURLWithPath(const std::string& path) override;
    Url URLWithString(const std::string& address) override;
    std::string fileSystemRepresentation(const std::string& path) override;
    std::optional<std::string> stringWithUTF8String(const char* bytes) override;

    bool fileExistsAtPath(const std::string& path) override;

    std::vector<Url> recentDocumentURLs() override;
    void noteNewRecentDocumentURL(const Url& url) override;
    void clearRecentDocuments(const MenuItem& sender) override;

    Image iconForFile(const std::string& path) override;
    void setSize(const Image& image, double width, double height) override;
    void openURL(const Url& url) override;
    Url URLForResource(const std::string& name, const std::string& extension) override;
    void beep() override;

private:
    Menu mainMenu_;
    int controllersMade_ = 0;
    std::vector<Url> recent_;  // most recent first
};

// The one instance, which menuPlatform() returns where this layer is linked.
MemoryMenuPlatform& memoryMenuPlatform();

// True when bytes (NUL-terminated) are well-formed UTF-8: no stray or missing
// continuation bytes, no overlong forms, no surrogates, nothing past U+10FFFF.
bool isUtf8(const char* bytes);

}  // namespace menubar
