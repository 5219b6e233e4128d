// The desktop operations that the menu bar needs, behind an interface of our
// own. On macOS they are AppKit, Foundation and UniformTypeIdentifiers
// (menu_platform_appkit.mm); elsewhere an in-memory stand-in
// (memory_menu_platform.h) lets the menu bar's behaviour run in tests.
// Each operation keeps the name of the framework call it stands for.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace menubar {

// A shared reference to a platform object; an empty one is nil. Two
// references are equal when they refer to the same object.
template <class Tag>
class Ref {
public:
    Ref() = default;
    explicit Ref(std::shared_ptr<void> object) : object_(std::move(object)) {}

    explicit operator bool() const { return object_ != nullptr; }
    void* get() const { return object_.get(); }
    // The object as the platform's own type, for the platform that made it.
    template <class T>
    std::shared_ptr<T> as() const { return std::static_pointer_cast<T>(object_); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator!=(const Ref& a, const Ref& b) { return a.get() != b.get(); }

private:
    std::shared_ptr<void> object_;
};

using Menu = Ref<struct MenuTag>;
using MenuItem = Ref<struct MenuItemTag>;
using Url = Ref<struct UrlTag>;
using Image = Ref<struct ImageTag>;
using ContentType = Ref<struct ContentTypeTag>;
using OpenPanel = Ref<struct OpenPanelTag>;
// The menu controller object: every item's target and the Open Recent
// submenu's delegate. The platform delivers its messages to the menu bar.
using Controller = Ref<struct ControllerTag>;

// The messages a menu item can send to the controller.
enum class MenuAction { none, openDocument, openRecent, clearRecent, closeDocument, showHelp };

// What runModal returns when the user chose a file.
inline constexpr long kModalResponseOK = 1;

// Strings cross this interface as UTF-8 text; paths in file-system
// representation are byte strings.
class MenuPlatform {
public:
    virtual ~MenuPlatform() = default;

    // Runs body with an autorelease pool of its own.
    virtual void withAutoreleasePool(const std::function<void()>& body) = 0;

    // The application: mainMenu is nil while there is no main menu.
    virtual Menu mainMenu() = 0;
    virtual void setMainMenu(const Menu& menu) = 0;
    virtual void setHelpMenu(const Menu& menu) = 0;
    virtual Controller newController() = 0;

    // Menus. The delegate's menuNeedsUpdate runs before the menu opens.
    virtual Menu newMenu(const std::string& title) = 0;
    virtual void setAutoenablesItems(const Menu& menu, bool autoenables) = 0;
    virtual void addItem(const Menu& menu, const MenuItem& item) = 0;
    virtual void insertItem(const Menu& menu, const MenuItem& item, int index) = 0;
    virtual int numberOfItems(const Menu& menu) = 0;
    virtual void removeAllItems(const Menu& menu) = 0;
    virtual void setDelegate(const Menu& menu, const Controller& delegate) = 0;

    // Menu items. An action's sender is the chosen item.
    virtual MenuItem newItem(const std::string& title, MenuAction action,
                             const std::string& keyEquivalent) = 0;
    virtual MenuItem separatorItem() = 0;
    virtual void setTarget(const MenuItem& item, const Controller& target) = 0;
    virtual void setSubmenu(const MenuItem& item, const Menu& submenu) = 0;
    virtual void setRepresentedObject(const MenuItem& item, const Url& url) = 0;
    virtual Url representedObject(const MenuItem& item) = 0;
    virtual void setImage(const MenuItem& item, const Image& image) = 0;
    virtual void setToolTip(const MenuItem& item, const std::string& toolTip) = 0;
    virtual void setEnabled(const MenuItem& item, bool enabled) = 0;
    virtual MenuAction action(const MenuItem& item) = 0;

    // The open panel: runModal gives kModalResponseOK when a file was chosen,
    // and URL is then that file.
    virtual OpenPanel openPanel() = 0;
    virtual void setCanChooseFiles(const OpenPanel& panel, bool can) = 0;
    virtual void setCanChooseDirectories(const OpenPanel& panel, bool can) = 0;
    virtual void setAllowsMultipleSelection(const OpenPanel& panel, bool allows) = 0;
    virtual void setMessage(const OpenPanel& panel, const std::string& message) = 0;
    virtual void setAllowedContentTypes(const OpenPanel& panel,
                                        const std::vector<ContentType>& types) = 0;
    virtual long runModal(const OpenPanel& panel) = 0;
    virtual Url URL(const OpenPanel& panel) = 0;

    // Content types: nil when the system knows no such type.
    virtual ContentType typeWithIdentifier(const std::string& identifier) = 0;
    virtual ContentType typeWithFilenameExtension(const std::string& extension) = 0;
    virtual ContentType plainTextType() = 0;

    // Addresses and strings. stringWithUTF8String gives nothing for a null
    // pointer or bytes that are not UTF-8; fileURLWithPath gives nil for an
    // empty path.
    virtual std::string path(const Url& url) = 0;
    virtual std::string lastPathComponent(const Url& url) = 0;
    virtual Url fileURLWithPath(const std::string& path) = 0;
    virtual Url URLWithString(const std::string& address) = 0;
    virtual std::string fileSystemRepresentation(const std::string& path) = 0;
    virtual std::optional<std::string> stringWithUTF8String(const char* bytes) = 0;

    virtual bool fileExistsAtPath(const std::string& path) = 0;

    // The recent-documents list, kept by the system's document controller.
    virtual std::vector<Url> recentDocumentURLs() = 0;
    virtual void noteNewRecentDocumentURL(const Url& url) = 0;
    virtual void clearRecentDocuments(const MenuItem& sender) = 0;

    // Workspace, images, bundle resources and the alert sound. URLForResource
    // is nil when the resource is not in the application bundle.
    virtual Image iconForFile(const std::string& path) = 0;
    virtual void setSize(const Image& image, double width, double height) = 0;
    virtual void openURL(const Url& url) = 0;
    virtual Url URLForResource(const std::string& name, const std::string& extension) = 0;
    virtual void beep() = 0;
};

// The platform the program runs on; defined by the one platform layer that
// is linked in.
MenuPlatform& menuPlatform();

}  // namespace menubar
