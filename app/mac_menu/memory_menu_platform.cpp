// The in-memory platform layer: what the desktop would do, kept in plain
// objects that a test can read.
#include "memory_menu_platform.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>

#include "menu_bar.h"

namespace menubar {
namespace {

// sizeof of this array counts the closing NUL, hence the "- 1" where URLWithString cuts the prefix
// off.
constexpr char kFileScheme[] = "file://";

// The forms of a multi-byte UTF-8 sequence, by its lead byte.
struct Utf8Lead {
    // A byte is this kind of lead when its bits under mask equal value; the remaining bits are the
    // top of the code point.
    unsigned char mask;
    unsigned char value;
    int continuationBytes;
    uint32_t smallest;  // below this the sequence is an overlong form
};

// The patterns exclude each other, so their order does not matter. Stray continuation bytes (0x80
// to 0xBF) and bytes from 0xF8 up match no row.
constexpr Utf8Lead kUtf8Leads[] = {
    {0xE0, 0xC0, 1, 0x80},
    {0xF0, 0xE0, 2, 0x800},
    {0xF8, 0xF0, 3, 0x10000},
};

constexpr uint32_t kLastCodePoint = 0x10FFFF;
constexpr uint32_t kFirstSurrogate = 0xD800;
constexpr uint32_t kLastSurrogate = 0xDFFF;

const Utf8Lead* leadOf(unsigned char byte) {
    for (const Utf8Lead& lead : kUtf8Leads) {
        if ((byte & lead.mask) == lead.value) return &lead;
    }
    return nullptr;
}

// Reads one multi-byte sequence at s; the position after it, or null when
// the sequence is malformed. A terminating NUL is never a continuation byte.
const unsigned char* skipSequence(const unsigned char* s) {
    const Utf8Lead* lead = leadOf(*s);
    if (!lead) return nullptr;
    // For C3 A9 the lead gives 0xC3 & 0x1F = 3, and the loop makes it (3 << 6) | 0x29 = 0xE9.
    uint32_t codePoint = *s++ & static_cast<unsigned char>(~lead->mask);
    for (int i = 0; i < lead->continuationBytes; ++i, ++s) {
        // Each byte is tested before the next is read, so a sequence cut short by the closing NUL
        // stops there and not beyond the string.
        if ((*s & 0xC0) != 0x80) return nullptr;
        codePoint = (codePoint << 6) | (*s & 0x3F);
    }
    bool surrogate = codePoint >= kFirstSurrogate && codePoint <= kLastSurrogate;
    // C0 80 decodes to 0, below the two-byte minimum of 0x80, and is refused as overlong;
    // surrogates and values past the last code point are refused too.
    if (codePoint < lead->smallest || codePoint > kLastCodePoint || surrogate) return nullptr;
    return s;
}

// The handle's type shows only Tag, so whoever reads the object back must ask for the same T that
// was stored, as setAllowedContentTypes does with MemoryContentType.
template <class T, class Tag>
Ref<Tag> make(T object) {
    return Ref<Tag>(std::make_shared<T>(std::move(object)));
}

// The path need not exist. When the system cannot make it absolute, it comes back unchanged
// instead of throwing.
std::string absolutePath(const std::string& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.string();
}

}  // namespace

// s becomes null at the first malformed sequence, which ends the loop and gives false. A null
// argument also gives false, an empty string true.
bool isUtf8(const char* bytes) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes);
    while (s && *s) {
        s = *s < 0x80 ? s + 1 : skipSequence(s);
    }
    return s != nullptr;
}

// The single instance, built on first use. menuPlatform returns the same object, so a test reads
// here what the menu code did through the interface.
MemoryMenuPlatform& memoryMenuPlatform() {
    static MemoryMenuPlatform platform;
    return platform;
}

MenuPlatform& menuPlatform() { return memoryMenuPlatform(); }

// Assigns a fresh object over the old one: records, presets and counters all go back to their
// defaults, while references to the platform stay valid.
void MemoryMenuPlatform::reset() { *this = MemoryMenuPlatform(); }

// Plays the moment a user opens the menu: a menu with a delegate gets its update call, one without
// is left alone.
void MemoryMenuPlatform::openMenu(const Menu& menu) {
    if (menuOf(menu).delegate) menuNeedsUpdate(menu);
}

// Plays a click. Nothing happens unless the item has both a target and an action; the enabled flag
// is not consulted.
void MemoryMenuPlatform::choose(const MenuItem& item) {
    const MemoryMenuItem& chosen = itemOf(item);
    if (chosen.target && chosen.action != MenuAction::none) perform(chosen.action, item);
}

// There is no pool to drain here, so body simply runs before the call returns.
void MemoryMenuPlatform::withAutoreleasePool(const std::function<void()>& body) { body(); }

Menu MemoryMenuPlatform::mainMenu() { return mainMenu_; }
void MemoryMenuPlatform::setMainMenu(const Menu& menu) { mainMenu_ = menu; }
void MemoryMenuPlatform::setHelpMenu(const Menu& menu) { helpMenu = menu; }

Controller MemoryMenuPlatform::newController() {
    // The number is raised before use, so each new controller since the last reset carries a
    // different one.
    return make<MemoryController, ControllerTag>({++controllersMade_});
}

Menu MemoryMenuPlatform::newMenu(const std::string& title) {
    MemoryMenu menu;
    menu.title = title;
    return make<MemoryMenu, MenuTag>(std::move(menu));
}

// Only records the flag; the items' own enabled values do not change.
void MemoryMenuPlatform::setAutoenablesItems(const Menu& menu, bool autoenables) {
    menuOf(menu).autoenablesItems = autoenables;
}

void MemoryMenuPlatform::addItem(const Menu& menu, const MenuItem& item) {
    menuOf(menu).items.push_back(item);
}

void MemoryMenuPlatform::insertItem(const Menu& menu, const MenuItem& item, int index) {
    std::vector<MenuItem>& items = menuOf(menu).items;
    // An index outside the list is pulled to the nearest end: in a menu of three items -1 inserts
    // at the front and 10 appends at 3.
    int at = std::clamp(index, 0, static_cast<int>(items.size()));
    items.insert(items.begin() + at, item);
}

int MemoryMenuPlatform::numberOfItems(const Menu& menu) {
    return static_cast<int>(menuOf(menu).items.size());
}

void MemoryMenuPlatform::removeAllItems(const Menu& menu) { menuOf(menu).items.clear(); }

void MemoryMenuPlatform::setDelegate(const Menu& menu, const Controller& delegate) {
    menuOf(menu).delegate = delegate;
}

MenuItem MemoryMenuPlatform::newItem(const std::string& title, MenuAction action,
                                     const std::string& keyEquivalent) {
    MemoryMenuItem item;
    item.title = title;
    item.action = action;
    item.keyEquivalent = keyEquivalent;
    return make<MemoryMenuItem, MenuItemTag>(std::move(item));
}

MenuItem MemoryMenuPlatform::separatorItem() {
    MemoryMenuItem item;
    item.separator = true;
    return make<MemoryMenuItem, MenuItemTag>(std::move(item));
}

void MemoryMenuPlatform::setTarget(const MenuItem& item, const Controller& target) {
    itemOf(item).target = target;
}

void MemoryMenuPlatform::setSubmenu(const MenuItem& item, const Menu& submenu) {
    itemOf(item).submenu = submenu;
}

void MemoryMenuPlatform::setRepresentedObject(const MenuItem& item, const Url& url) {
    itemOf(item).representedObject = url;
}

Url MemoryMenuPlatform::representedObject(const MenuItem& item) {
    return itemOf(item).representedObject;
}

void MemoryMenuPlatform::setImage(const MenuItem& item, const Image& image) {
    itemOf(item).image = image;
}

void MemoryMenuPlatform::setToolTip(const MenuItem& item, const std::string& toolTip) {
    itemOf(item).toolTip = toolTip;
}

void MemoryMenuPlatform::setEnabled(const MenuItem& item, bool enabled) {
    itemOf(item).enabled = enabled;
}

MenuAction MemoryMenuPlatform::action(const MenuItem& item) { return itemOf(item).action; }

// Keeps the newest panel in lastPanel, so its settings can still be read after the caller has
// dropped its handle.
OpenPanel MemoryMenuPlatform::openPanel() {
    lastPanel = make<MemoryOpenPanel, OpenPanelTag>({});
    return lastPanel;
}

void MemoryMenuPlatform::setCanChooseFiles(const OpenPanel& panel, bool can) {
    panelOf(panel).canChooseFiles = can;
}

void MemoryMenuPlatform::setCanChooseDirectories(const OpenPanel& panel, bool can) {
    panelOf(panel).canChooseDirectories = can;
}

void MemoryMenuPlatform::setAllowsMultipleSelection(const OpenPanel& panel, bool allows) {
    panelOf(panel).allowsMultipleSelection = allows;
}

void MemoryMenuPlatform::setMessage(const OpenPanel& panel, const std::string& message) {
    panelOf(panel).message = message;
}

void MemoryMenuPlatform::setAllowedContentTypes(const OpenPanel& panel,
                                                const std::vector<ContentType>& types) {
    std::vector<std::string>& identifiers = panelOf(panel).allowedContentTypes;
    // The new list replaces the old one. If a nil type makes the loop throw, the types before it
    // have already been stored.
    identifiers.clear();
    for (const ContentType& type : types) {
        // As the system's arrays do, refuse nil.
        if (!type) throw std::invalid_argument("nil content type among the allowed types");
        identifiers.push_back(type.as<MemoryContentType>()->identifier);
    }
}

// Shows no dialog and does not wait: it counts the run and answers with the preset panelResponse.
long MemoryMenuPlatform::runModal(const OpenPanel& panel) {
    ++panelOf(panel).timesRun;
    return panelResponse;
}

// The preset choice is the same for whichever panel asks; an empty one gives a null Url, as if
// nothing had been picked.
Url MemoryMenuPlatform::URL(const OpenPanel&) {
    return panelChoice.empty() ? Url() : fileURLWithPath(panelChoice);
}

// An identifier that is not among the known ones gives a null type. setAllowedContentTypes throws
// on null, so callers have to drop it first.
ContentType MemoryMenuPlatform::typeWithIdentifier(const std::string& identifier) {
    if (!knownTypeIdentifiers.count(identifier)) return {};
    return make<MemoryContentType, ContentTypeTag>({identifier});
}

// Follows the same rule as typeWithIdentifier, with the extension looked up exactly as given and
// the identifier derived from it.
ContentType MemoryMenuPlatform::typeWithFilenameExtension(const std::string& extension) {
    if (!knownFilenameExtensions.count(extension)) return {};
    return make<MemoryContentType, ContentTypeTag>({extensionType(extension)});
}

// Needs no lookup, so unlike the other two it does not depend on what the test has declared known.
ContentType MemoryMenuPlatform::plainTextType() {
    return make<MemoryContentType, ContentTypeTag>({kPlainTextType});
}

std::string MemoryMenuPlatform::path(const Url& url) { return urlOf(url).path; }

std::string MemoryMenuPlatform::lastPathComponent(const Url& url) {
    // Trailing slashes are dropped first, so "/a/b/" gives "b". The loop stops at one character,
    // and the size test below returns "/" itself where substr would give an empty name.
    std::string path = urlOf(url).path;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos || path.size() == 1 ? path : path.substr(slash + 1);
}

Url MemoryMenuPlatform::fileURLWithPath(const std::string& path) {
    if (path.empty()) return {};
    std::string absolute = absolutePath(path);
    return make<MemoryUrl, UrlTag>({kFileScheme + absolute, absolute});
}

Url MemoryMenuPlatform::URLWithString(const std::string& address) {
    if (address.empty()) return {};
    bool isFile = address.rfind(kFileScheme, 0) == 0;
    std::string path = isFile ? address.substr(sizeof kFileScheme - 1) : std::string();
    return make<MemoryUrl, UrlTag>({address, path});
}

std::string MemoryMenuPlatform::fileSystemRepresentation(const std::string& path) {
    return path;
}

// Null or malformed bytes give no string at all, which callers can tell apart from a valid empty
// one.
std::optional<std::string> MemoryMenuPlatform::stringWithUTF8String(const char* bytes) {
    if (!bytes || !isUtf8(bytes)) return std::nullopt;
    return std::string(bytes);
}

// Directories count as well, and stat follows links, so a link whose target is gone counts as
// missing.
bool MemoryMenuPlatform::fileExistsAtPath(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

std::vector<Url> MemoryMenuPlatform::recentDocumentURLs() { return recent_; }

// Like the system's list: a file noted again moves to the front.
void MemoryMenuPlatform::noteNewRecentDocumentURL(const Url& url) {
    std::string path = urlOf(url).path;
    // notedPaths records every call, repeats included, while recent_ holds a path once.
    notedPaths.push_back(path);
    // Entries are compared by path and not by handle, since two Urls made for one file are
    // separate objects.
    recent_.erase(std::remove_if(recent_.begin(), recent_.end(),
                                 [&path](const Url& listed) { return urlOf(listed).path == path; }),
                  recent_.end());
    recent_.insert(recent_.begin(), url);
}

// The item that triggered the action is not needed, and notedPaths keeps its record.
void MemoryMenuPlatform::clearRecentDocuments(const MenuItem&) { recent_.clear(); }

// The file is not read; the image just remembers the path and starts at 32 by 32 until setSize
// changes it.
Image MemoryMenuPlatform::iconForFile(const std::string& path) {
    return make<MemoryImage, ImageTag>({path, 32, 32});
}

void MemoryMenuPlatform::setSize(const Image& image, double width, double height) {
    imageOf(image).width = width;
    imageOf(image).height = height;
}

// Nothing is launched; the address is only appended to the list that a test can check.
void MemoryMenuPlatform::openURL(const Url& url) {
    openedAddresses.push_back(urlOf(url).absoluteString);
}

// Resources are keyed by full file name, so "help" and "html" look up "help.html"; a missing entry
// gives a null Url.
Url MemoryMenuPlatform::URLForResource(const std::string& name, const std::string& extension) {
    auto resource = bundleResources.find(name + "." + extension);
    return resource == bundleResources.end() ? Url() : fileURLWithPath(resource->second);
}

void MemoryMenuPlatform::beep() { ++beeps; }

}  // namespace menubar
