// The menu bar's platform layer on macOS: AppKit, Foundation and
// UniformTypeIdentifiers, called directly. Built with ARC, on Apple systems only.
#import <AppKit/AppKit.h>
#import <UniformTypeIdentifiers/UniformTypeIdentifiers.h>

#include "menu_bar.h"

// Every menu item's target and the Open Recent submenu's delegate: it hands
// each message to the menu bar's behaviour.
@interface ZEPAMenuController : NSObject <NSMenuDelegate, NSMenuItemValidation>
- (void)openDocument:(id)sender;
- (void)openRecent:(id)sender;
- (void)clearRecent:(id)sender;
- (void)closeDocument:(id)sender;
- (void)showHelp:(id)sender;
@end

namespace {

using menubar::ContentType;
using menubar::Controller;
using menubar::Image;
using menubar::Menu;
using menubar::MenuAction;
using menubar::MenuItem;
using menubar::MenuPlatform;
using menubar::OpenPanel;
using menubar::Url;

struct ActionSelector {
    MenuAction action;
    SEL selector;
};

const ActionSelector kActionSelectors[] = {
    {MenuAction::openDocument, @selector(openDocument:)},
    {MenuAction::openRecent, @selector(openRecent:)},
    {MenuAction::clearRecent, @selector(clearRecent:)},
    {MenuAction::closeDocument, @selector(closeDocument:)},
    {MenuAction::showHelp, @selector(showHelp:)},
};

SEL selectorFor(MenuAction action) {
    for (const ActionSelector& entry : kActionSelectors) {
        if (entry.action == action) return entry.selector;
    }
    return nullptr;
}

MenuAction actionFor(SEL selector) {
    for (const ActionSelector& entry : kActionSelectors) {
        if (entry.selector == selector) return entry.action;
    }
    return MenuAction::none;
}

// The reference keeps the object alive until the last copy of it goes.
template <class R>
R wrap(id object) {
    if (object == nil) return R();
    void* retained = const_cast<void*>(CFBridgingRetain(object));
    return R(std::shared_ptr<void>(retained, [](void* held) { CFRelease(held); }));
}

template <class T, class R>
T* unwrap(const R& ref) {
    return (__bridge T*)ref.get();
}

NSString* text(const std::string& s) {
    NSString* string = [[NSString alloc] initWithBytes:s.data()
                                                length:s.size()
                                              encoding:NSUTF8StringEncoding];
    return string != nil ? string : @"";
}

std::string bytes(const char* s) { return s != nullptr ? s : ""; }

std::string utf8(NSString* s) { return bytes(s.UTF8String); }

class AppKitMenuPlatform final : public MenuPlatform {
public:
    void withAutoreleasePool(const std::function<void()>& body) override {
        @autoreleasepool {
            body();
        }
    }

    Menu mainMenu() override { return wrap<Menu>(NSApp.mainMenu); }
    void setMainMenu(const Menu& menu) override { NSApp.mainMenu = unwrap<NSMenu>(menu); }
    void setHelpMenu(const Menu& menu) override { NSApp.helpMenu = unwrap<NSMenu>(menu); }
    Controller newController() override {
        return wrap<Controller>([[ZEPAMenuController alloc] init]);
    }

    Menu newMenu(const std::string& title) override {
        return wrap<Menu>([[NSMenu alloc] initWithTitle:text(title)]);
    }
    void setAutoenablesItems(const Menu& menu, bool autoenables) override {
        unwrap<NSMenu>(menu).autoenablesItems = autoenables;
    }
    void addItem(const Menu& menu, const MenuItem& item) override {
        [unwrap<NSMenu>(menu) addItem:unwrap<NSMenuItem>(item)];
    }
    void insertItem(const Menu& menu, const MenuItem& item, int index) override {
        [unwrap<NSMenu>(menu) insertItem:unwrap<NSMenuItem>(item) atIndex:index];
    }
    int numberOfItems(const Menu& menu) override {
        return static_cast<int>(unwrap<NSMenu>(menu).numberOfItems);
    }
    void removeAllItems(const Menu& menu) override { [unwrap<NSMenu>(menu) removeAllItems]; }
    void setDelegate(const Menu& menu, const Controller& delegate) override {
        unwrap<NSMenu>(menu).delegate = unwrap<ZEPAMenuController>(delegate);
    }

    MenuItem newItem(const std::string& title, MenuAction action,
                     const std::string& keyEquivalent) override {
        return wrap<MenuItem>([[NSMenuItem alloc] initWithTitle:text(title)
                                                         action:selectorFor(action)
                                                  keyEquivalent:text(keyEquivalent)]);
    }
    MenuItem separatorItem() override { return wrap<MenuItem>([NSMenuItem separatorItem]); }
    void setTarget(const MenuItem& item, const Controller& target) override {
        unwrap<NSMenuItem>(item).target = unwrap<ZEPAMenuController>(target);
    }
    void setSubmenu(const MenuItem& item, const Menu& submenu) override {
        unwrap<NSMenuItem>(item).submenu = unwrap<NSMenu>(submenu);
    }
    void setRepresentedObject(const MenuItem& item, const Url& url) override {
        unwrap<NSMenuItem>(item).representedObject = unwrap<NSURL>(url);
    }
    Url representedObject(const MenuItem& item) override {
        id object = unwrap<NSMenuItem>(item).representedObject;
        return [object isKindOfClass:[NSURL class]] ? wrap<Url>(object) : Url();
    }
    void setImage(const MenuItem& item, const Image& image) override {
        unwrap<NSMenuItem>(item).image = unwrap<NSImage>(image);
    }
    void setToolTip(const MenuItem& item, const std::string& toolTip) override {
        unwrap<NSMenuItem>(item).toolTip = text(toolTip);
    }
    void setEnabled(const MenuItem& item, bool enabled) override {
        unwrap<NSMenuItem>(item).enabled = enabled;
    }
    MenuAction action(const MenuItem& item) override {
        return actionFor(unwrap<NSMenuItem>(item).action);
    }

    OpenPanel openPanel() override { return wrap<OpenPanel>([NSOpenPanel openPanel]); }
    void setCanChooseFiles(const OpenPanel& panel, bool can) override {
        unwrap<NSOpenPanel>(panel).canChooseFiles = can;
    }
    void setCanChooseDirectories(const OpenPanel& panel, bool can) override {
        unwrap<NSOpenPanel>(panel).canChooseDirectories = can;
    }
    void setAllowsMultipleSelection(const OpenPanel& panel, bool allows) override {
        unwrap<NSOpenPanel>(panel).allowsMultipleSelection = allows;
    }
    void setMessage(const OpenPanel& panel, const std::string& message) override {
        unwrap<NSOpenPanel>(panel).message = text(message);
    }
    void setAllowedContentTypes(const OpenPanel& panel,
                                const std::vector<ContentType>& types) override {
        NSMutableArray<UTType*>* allowed = [NSMutableArray array];
        for (const ContentType& type : types) [allowed addObject:unwrap<UTType>(type)];
        unwrap<NSOpenPanel>(panel).allowedContentTypes = allowed;
    }
    long runModal(const OpenPanel& panel) override { return [unwrap<NSOpenPanel>(panel) runModal]; }
    Url URL(const OpenPanel& panel) override { return wrap<Url>(unwrap<NSOpenPanel>(panel).URL); }

    ContentType typeWithIdentifier(const std::string& identifier) override {
        return wrap<ContentType>([UTType typeWithIdentifier:text(identifier)]);
    }
    ContentType typeWithFilenameExtension(const std::string& extension) override {
        return wrap<ContentType>([UTType typeWithFilenameExtension:text(extension)]);
    }
    ContentType plainTextType() override { return wrap<ContentType>(UTTypePlainText); }

    std::string path(const Url& url) override { return utf8(unwrap<NSURL>(url).path); }
    std::string lastPathComponent(const Url& url) override {
        return utf8(unwrap<NSURL>(url).lastPathComponent);
    }
    Url fileURLWithPath(const std::string& path) override {
        return path.empty() ? Url() : wrap<Url>([NSURL fileURLWithPath:text(path)]);
    }
    Url URLWithString(const std::string& address) override {
        return wrap<Url>([NSURL URLWithString:text(address)]);
    }
    std::string fileSystemRepresentation(const std::string& path) override {
        return bytes(text(path).fileSystemRepresentation);
    }
    std::optional<std::string> stringWithUTF8String(const char* utf8Bytes) override {
        NSString* string = utf8Bytes != nullptr ? [NSString stringWithUTF8String:utf8Bytes] : nil;
        if (string == nil) return std::nullopt;
        return utf8(string);
    }

    bool fileExistsAtPath(const std::string& path) override {
        return [NSFileManager.defaultManager fileExistsAtPath:text(path)];
    }

    std::vector<Url> recentDocumentURLs() override {
        std::vector<Url> urls;
        for (NSURL* url in NSDocumentController.sharedDocumentController.recentDocumentURLs) {
            urls.push_back(wrap<Url>(url));
        }
        return urls;
    }
    void noteNewRecentDocumentURL(const Url& url) override {
        [NSDocumentController.sharedDocumentController noteNewRecentDocumentURL:unwrap<NSURL>(url)];
    }
    void clearRecentDocuments(const MenuItem& sender) override {
        [NSDocumentController.sharedDocumentController clearRecentDocuments:unwrap<NSMenuItem>(sender)];
    }

    Image iconForFile(const std::string& path) override {
        return wrap<Image>([NSWorkspace.sharedWorkspace iconForFile:text(path)]);
    }
    void setSize(const Image& image, double width, double height) override {
        unwrap<NSImage>(image).size = NSMakeSize(width, height);
    }
    void openURL(const Url& url) override { [NSWorkspace.sharedWorkspace openURL:unwrap<NSURL>(url)]; }
    Url URLForResource(const std::string& name, const std::string& extension) override {
        return wrap<Url>([NSBundle.mainBundle URLForResource:text(name) withExtension:text(extension)]);
    }
    void beep() override { NSBeep(); }
};

// An action's sender is the chosen item; anything else sends no item.
void deliver(MenuAction action, id sender) {
    bool fromItem = [sender isKindOfClass:[NSMenuItem class]];
    menubar::perform(action, fromItem ? wrap<MenuItem>(sender) : MenuItem());
}

}  // namespace

@implementation ZEPAMenuController

- (void)openDocument:(id)sender {
    deliver(menubar::MenuAction::openDocument, sender);
}

- (void)openRecent:(id)sender {
    deliver(menubar::MenuAction::openRecent, sender);
}

- (void)clearRecent:(id)sender {
    deliver(menubar::MenuAction::clearRecent, sender);
}

- (void)closeDocument:(id)sender {
    deliver(menubar::MenuAction::closeDocument, sender);
}

- (void)showHelp:(id)sender {
    deliver(menubar::MenuAction::showHelp, sender);
}

- (void)menuNeedsUpdate:(NSMenu*)menu {
    menubar::menuNeedsUpdate(wrap<menubar::Menu>(menu));
}

- (BOOL)validateMenuItem:(NSMenuItem*)item {
    return menubar::validateMenuItem(wrap<menubar::MenuItem>(item)) ? YES : NO;
}

@end

namespace menubar {

MenuPlatform& menuPlatform() {
    static AppKitMenuPlatform platform;
    return platform;
}

}  // namespace menubar
