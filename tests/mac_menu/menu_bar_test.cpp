// The menu bar's behaviour against the in-memory platform layer, with the
// runtime started headless so that its queues show what the menus queued.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "memory_menu_platform.h"
#include "menu_bar.h"
#include "process.h"
#include "temp_dir.h"
#include "zepa.h"

namespace {

using menubar::kModalResponseOK;
using menubar::Menu;
using menubar::MenuAction;
using menubar::MenuItem;
using menubar::MemoryMenuPlatform;

// The three bytes are the UTF-8 form of the single ellipsis character U+2026; a title ending in
// three dots would not match.
constexpr char kOpenEllipsis[] = "Open\xE2\x80\xA6";
constexpr char kClearMenu[] = "Clear Menu";
// The character code of a lowercase 'm'.
constexpr int kMKey = 109;

MemoryMenuPlatform& platform() { return menubar::memoryMenuPlatform(); }
const menubar::MemoryMenu& menuOf(const Menu& menu) { return MemoryMenuPlatform::menuOf(menu); }
const menubar::MemoryMenuItem& itemOf(const MenuItem& item) { return MemoryMenuPlatform::itemOf(item); }

// Separators come out as "-", so one comparison checks titles, order and separators together.
std::vector<std::string> titlesOf(const Menu& menu) {
    std::vector<std::string> titles;
    for (const MenuItem& item : menuOf(menu).items) {
        titles.push_back(itemOf(item).separator ? "-" : itemOf(item).title);
    }
    return titles;
}

// Empty when the menu has no such item.
MenuItem itemTitled(const Menu& menu, const std::string& title) {
    for (const MenuItem& item : menuOf(menu).items) {
        if (!itemOf(item).separator && itemOf(item).title == title) return item;
    }
    return {};
}

// Gives an empty menu when the item is missing, so callers can test the result before they use it.
Menu submenuTitled(const Menu& menu, const std::string& title) {
    MenuItem item = itemTitled(menu, title);
    return item ? itemOf(item).submenu : Menu();
}

// Taking a file removes it from the queue and runs the fileOpened hook if one is installed, so a
// second call returns only files queued since.
std::vector<std::string> takeAllFiles() {
    std::vector<std::string> files;
    std::string path;
    while (zepa::takeOpenedFile(path)) files.push_back(path);
    return files;
}

// takeKey reports an empty queue as -1, which ends the loop and is not stored.
std::vector<int> takeAllKeys() {
    std::vector<int> keys;
    for (int key = zepa::takeKey(); key != -1; key = zepa::takeKey()) keys.push_back(key);
    return keys;
}

class MenuBarTest : public testing::Test {
protected:
    // The runtime's queues and the platform layer outlive a single test, so both are emptied
    // first. The hooks go before the queues are drained, or leftover files would be noted as
    // recent documents. The reset comes before installMenus, which then builds its menus from
    // nothing.
    void SetUp() override {
        platform().reset();
        zepa::setPlatformHooks({});
        takeAllFiles();
        takeAllKeys();
        menubar::installMenus();
        fileMenu = submenuTitled(platform().mainMenu(), "File");
        ASSERT_TRUE(fileMenu);
        recentMenu = submenuTitled(fileMenu, "Open Recent");
        ASSERT_TRUE(recentMenu);
    }

    // Some tests install noteRecent as a hook; it must not stay active for whatever runs next in
    // this process.
    void TearDown() override { zepa::setPlatformHooks({}); }

    // A failed assertion here leaves only this helper, not the calling test, which goes on with
    // nothing chosen.
    void choose(const std::string& title) {
        MenuItem item = itemTitled(fileMenu, title);
        ASSERT_TRUE(item) << "no File item " << title;
        platform().choose(item);
    }

    // The Open Recent entries as they are when the submenu opens.
    std::vector<std::string> openRecentTitles() {
        // Opening is what makes the menu bar rebuild the entries; titles read without it would be
        // those of the previous build.
        platform().openMenu(recentMenu);
        return titlesOf(recentMenu);
    }

    // The submenu is opened first, so the returned item belongs to the newest build of the list.
    MenuItem recentEntry(const std::string& title) {
        platform().openMenu(recentMenu);
        return itemTitled(recentMenu, title);
    }

    Menu fileMenu;
    Menu recentMenu;
    zt::TempDir folder;
};

struct ExpectedItem {
    const char* title;  // "-" for a separator
    MenuAction action;
    const char* key;
    bool targetsController;
};

void expectItems(const Menu& menu, const std::vector<ExpectedItem>& expected) {
    const std::vector<MenuItem>& items = menuOf(menu).items;
    // Stops before the loop on a mismatch, because the loop indexes expected with positions taken
    // from items.
    ASSERT_EQ(items.size(), expected.size()) << menuOf(menu).title;
    Menu recent = submenuTitled(menu, "Open Recent");
    for (size_t i = 0; i < items.size(); ++i) {
        const menubar::MemoryMenuItem& item = itemOf(items[i]);
        SCOPED_TRACE(expected[i].title);
        EXPECT_EQ(item.separator ? "-" : item.title, expected[i].title);
        EXPECT_EQ(item.action, expected[i].action);
        EXPECT_EQ(item.keyEquivalent, expected[i].key);
        // Checks only whether there is a target; that it is the right controller is compared
        // separately by the test.
        EXPECT_EQ(static_cast<bool>(item.target), expected[i].targetsController);
    }
}

TEST_F(MenuBarTest, FileAndHelpMenusHaveTheirItemsKeysAndOneController) {
    expectItems(fileMenu, {{kOpenEllipsis, MenuAction::openDocument, "o", true},
                           {"Open Recent", MenuAction::none, "", false},
                           {"-", MenuAction::none, "", false},
                           {"Close", MenuAction::closeDocument, "w", true}});
    EXPECT_EQ(menuOf(fileMenu).title, "File");
    EXPECT_EQ(menuOf(fileMenu).autoenablesItems, true);

    // The submenu's delegate is the reference: Open, Close and the Help item must all point to
    // this same controller.
    const menubar::Controller& controller = menuOf(recentMenu).delegate;
    ASSERT_TRUE(controller);
    EXPECT_EQ(MemoryMenuPlatform::controllerOf(controller).serial, 1);
    EXPECT_EQ(menuOf(recentMenu).title, "Open Recent");
    EXPECT_EQ(itemOf(itemTitled(fileMenu, kOpenEllipsis)).target, controller);
    EXPECT_EQ(itemOf(itemTitled(fileMenu, "Close")).target, controller);

    Menu help = submenuTitled(platform().mainMenu(), "Help");
    ASSERT_TRUE(help);
    EXPECT_EQ(menuOf(help).title, "Help");
    expectItems(help, {{"ZEPA Help", MenuAction::showHelp, "?", true}});
    EXPECT_EQ(itemOf(menuOf(help).items[0]).target, controller);
    EXPECT_EQ(platform().helpMenu, help);

    for (const char* title : {"File", "Help"}) {
        const menubar::MemoryMenuItem& top = itemOf(itemTitled(platform().mainMenu(), title));
        EXPECT_EQ(top.action, MenuAction::none) << title;
        EXPECT_EQ(top.keyEquivalent, "") << title;
    }
}

// File becomes the second menu, or the first if there is none to follow, and Help goes to the end.
// With App, Edit and Window present, File lands between App and Edit, and Help after Window.
TEST_F(MenuBarTest, FileGoesAfterTheFirstMenuAndHelpLast) {
    struct Case {
        int itemsBefore;  // -1: the application has no main menu yet
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {-1, {"File", "Help"}},
        {0, {"File", "Help"}},
        {1, {"App", "File", "Help"}},
        {3, {"App", "File", "Edit", "Window", "Help"}},
    };
    const char* existing[] = {"App", "Edit", "Window"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemsBefore);
        // Drops the menus that SetUp installed, so each case starts with no main menu at all.
        platform().reset();
        // At 0 a main menu exists but has no items, which is a different starting point from
        // having none.
        if (c.itemsBefore >= 0) {
            Menu main = platform().newMenu("");
            for (int i = 0; i < c.itemsBefore; ++i) {
                platform().addItem(main, platform().newItem(existing[i], MenuAction::none, ""));
            }
            platform().setMainMenu(main);
        }
        menubar::installMenus();
        ASSERT_TRUE(platform().mainMenu());
        EXPECT_EQ(titlesOf(platform().mainMenu()), c.expected);
    }
}

TEST_F(MenuBarTest, OpenPanelIsSetUpEachTimeItRuns) {
    // A response other than kModalResponseOK ends the panel without queuing a file.
    platform().panelResponse = 0;
    for (int time = 1; time <= 2; ++time) {
        choose(kOpenEllipsis);
        ASSERT_TRUE(platform().lastPanel);
        const menubar::MemoryOpenPanel& panel = MemoryMenuPlatform::panelOf(platform().lastPanel);
        EXPECT_EQ(panel.canChooseFiles, true);
        EXPECT_EQ(panel.canChooseDirectories, false);
        EXPECT_EQ(panel.allowsMultipleSelection, false);
        EXPECT_EQ(panel.message,
                  "Open a ZEPA touch script (.zepatouch) or an ESP32 firmware image (.bin)");
        // A count of 1 in the second round as well shows that a new panel was made; one reused
        // from the first round would have run twice.
        EXPECT_EQ(panel.timesRun, 1);
    }
}

// A type the platform does not know is left out and the others keep their order. Plain text is in
// every expected list, so the panel is never left without an allowed type.
TEST_F(MenuBarTest, OpenPanelAllowsTheKnownTypesInOrder) {
    const std::string touch = menubar::kTouchScriptType;
    const std::string bin = MemoryMenuPlatform::extensionType("bin");
    const std::string text = MemoryMenuPlatform::kPlainTextType;
    struct Case {
        bool touchKnown;
        bool binKnown;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {true, true, {touch, bin, text}},
        {false, true, {bin, text}},
        {true, false, {touch, text}},
        {false, false, {text}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "touch " << c.touchKnown << ", bin " << c.binKnown);
        // These sets are what the platform layer claims to know, so leaving a name out plays a
        // system on which that type is not registered.
        platform().knownTypeIdentifiers = c.touchKnown ? std::set<std::string>{touch} : std::set<std::string>{};
        platform().knownFilenameExtensions = c.binKnown ? std::set<std::string>{"bin"} : std::set<std::string>{};
        choose(kOpenEllipsis);
        EXPECT_EQ(MemoryMenuPlatform::panelOf(platform().lastPanel).allowedContentTypes, c.expected);
    }
}

TEST_F(MenuBarTest, OpenQueuesTheChosenFileOnlyWhenTheUserChoseOne) {
    const std::string chosen = folder.file("wave.zepatouch");
    struct Case {
        const char* what;
        long response;
        std::string choice;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"chosen", kModalResponseOK, chosen, {chosen}},
        {"cancelled", 0, chosen, {}},
        {"aborted", -1000, chosen, {}},
        {"no address", kModalResponseOK, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform().panelResponse = c.response;
        platform().panelChoice = c.choice;
        choose(kOpenEllipsis);
        // Draining both queues inside the loop keeps a file from one case out of the next. The key
        // check shows that Open does not also send the key that Close uses.
        EXPECT_EQ(takeAllFiles(), c.expected);
        EXPECT_EQ(takeAllKeys(), std::vector<int>{});
    }
}

TEST_F(MenuBarTest, EmptyRecentListShowsOnlyADisabledClearMenu) {
    EXPECT_EQ(openRecentTitles(), std::vector<std::string>{kClearMenu});
    const menubar::MemoryMenuItem& clear = itemOf(itemTitled(recentMenu, kClearMenu));
    EXPECT_EQ(clear.action, MenuAction::clearRecent);
    EXPECT_EQ(clear.keyEquivalent, "");
    EXPECT_EQ(clear.target, menuOf(recentMenu).delegate);
    // The stored flag and the answer of validateMenuItem have to agree. Close stays valid with the
    // list empty, so the rule concerns Clear Menu alone.
    EXPECT_FALSE(clear.enabled);
    EXPECT_FALSE(menubar::validateMenuItem(itemTitled(recentMenu, kClearMenu)));
    EXPECT_TRUE(menubar::validateMenuItem(itemTitled(fileMenu, "Close")));
}

// The newest file comes first and is titled by its last path component, so the full path has to
// travel in the represented address and the tooltip.
TEST_F(MenuBarTest, RecentEntriesCarryNameAddressIconAndFullPath) {
    const std::string older = folder.file("older.bin");
    const std::string newer = folder.file("newer.zepatouch");
    menubar::noteRecent(older.c_str());
    menubar::noteRecent(newer.c_str());

    EXPECT_EQ(openRecentTitles(),
              (std::vector<std::string>{"newer.zepatouch", "older.bin", "-", kClearMenu}));
    for (const std::string& path : {newer, older}) {
        SCOPED_TRACE(path);
        // Cuts the path after its last slash: "/x/older.bin" is looked up as "older.bin".
        const menubar::MemoryMenuItem& entry = itemOf(itemTitled(recentMenu, path.substr(path.rfind('/') + 1)));
        EXPECT_EQ(entry.action, MenuAction::openRecent);
        EXPECT_EQ(entry.keyEquivalent, "");
        EXPECT_EQ(entry.target, menuOf(recentMenu).delegate);
        ASSERT_TRUE(entry.representedObject);
        EXPECT_EQ(MemoryMenuPlatform::urlOf(entry.representedObject).path, path);
        ASSERT_TRUE(entry.image);
        EXPECT_EQ(MemoryMenuPlatform::imageOf(entry.image).file, path);
        EXPECT_EQ(MemoryMenuPlatform::imageOf(entry.image).width, 16);
        EXPECT_EQ(MemoryMenuPlatform::imageOf(entry.image).height, 16);
        EXPECT_EQ(entry.toolTip, path);
    }
    MenuItem clear = itemTitled(recentMenu, kClearMenu);
    EXPECT_TRUE(itemOf(clear).enabled);
    EXPECT_TRUE(menubar::validateMenuItem(clear));
}

// A file noted after the submenu was built shows up at the next opening, ahead of the older one.
TEST_F(MenuBarTest, RecentListIsRebuiltEachTimeTheSubmenuOpens) {
    menubar::noteRecent(folder.file("a.bin").c_str());
    EXPECT_EQ(openRecentTitles(), (std::vector<std::string>{"a.bin", "-", kClearMenu}));
    menubar::noteRecent(folder.file("b.bin").c_str());
    EXPECT_EQ(openRecentTitles(), (std::vector<std::string>{"b.bin", "a.bin", "-", kClearMenu}));

    // Taken after the last opening, so it is the Clear Menu item of the current build.
    MenuItem clear = itemTitled(recentMenu, kClearMenu);
    platform().choose(clear);
    // Choosing it empties the platform's list at once; the submenu itself is read again only after
    // it reopens.
    EXPECT_TRUE(platform().recentDocumentURLs().empty());
    EXPECT_EQ(openRecentTitles(), std::vector<std::string>{kClearMenu});
    EXPECT_FALSE(itemOf(itemTitled(recentMenu, kClearMenu)).enabled);
}

// One recent file is noted first, so a rebuild applied to the wrong menu would visibly change it.
// The call with an empty menu must be harmless too.
TEST_F(MenuBarTest, OnlyTheOpenRecentSubmenuIsRebuilt) {
    menubar::noteRecent(folder.file("a.bin").c_str());
    const std::vector<std::string> before = titlesOf(fileMenu);
    menubar::menuNeedsUpdate(fileMenu);
    menubar::menuNeedsUpdate(Menu());
    EXPECT_EQ(titlesOf(fileMenu), before);
}

TEST_F(MenuBarTest, RecentEntryQueuesItsFileWhileTheFileExists) {
    const std::string path = folder.file("demo.zepatouch");
    // The file has to exist for its entry to open; folder.file only supplies a path, as the test
    // with the missing file relies on.
    zt::writeFile(path, "0 down 1 1\n");
    menubar::noteRecent(path.c_str());

    MenuItem entry = recentEntry("demo.zepatouch");
    ASSERT_TRUE(entry);
    platform().choose(entry);
    EXPECT_EQ(takeAllFiles(), std::vector<std::string>{path});
    EXPECT_EQ(platform().beeps, 0);
}

// The existence check happens when the entry is chosen, not when the list is built. A missing file
// gives one beep, queues nothing and is not removed from the list.
TEST_F(MenuBarTest, RecentEntryWhoseFileIsGoneBeepsAndStaysListed) {
    menubar::noteRecent(folder.file("gone.bin").c_str());

    MenuItem entry = recentEntry("gone.bin");
    ASSERT_TRUE(entry);
    platform().choose(entry);
    EXPECT_EQ(platform().beeps, 1);
    EXPECT_EQ(takeAllFiles(), std::vector<std::string>{});
    EXPECT_EQ(openRecentTitles(), (std::vector<std::string>{"gone.bin", "-", kClearMenu}));
}

// Neither the Close item nor an empty item carries an address, so there is no file to look for and
// not even the beep for a missing one.
TEST_F(MenuBarTest, OpenRecentFromAnItemWithoutAnAddressDoesNothing) {
    menubar::perform(MenuAction::openRecent, itemTitled(fileMenu, "Close"));
    menubar::perform(MenuAction::openRecent, MenuItem());
    EXPECT_EQ(platform().beeps, 0);
    EXPECT_EQ(takeAllFiles(), std::vector<std::string>{});
}

// Close works only through the key queue: the launcher reads the 'm' in its own loop and returns
// to its menu.
TEST_F(MenuBarTest, CloseQueuesTheMKeyAndNothingElse) {
    choose("Close");
    EXPECT_EQ(takeAllKeys(), std::vector<int>{kMKey});
    EXPECT_EQ(takeAllFiles(), std::vector<std::string>{});
}

// The page is looked up by name and extension together, so a resource with the right name but the
// extension txt does not count and the read-me address is opened instead.
TEST_F(MenuBarTest, HelpOpensTheBundledPageOrTheReadMe) {
    const std::string page = folder.file("ZEPA Help.html");
    struct Case {
        const char* what;
        std::map<std::string, std::string> resources;
        std::string expected;
    };
    const Case cases[] = {
        {"bundled", {{"ZEPA Help.html", page}}, "file://" + page},
        {"missing", {}, menubar::kReadMeAddress},
        {"other resource only", {{"ZEPA Help.txt", page}}, menubar::kReadMeAddress},
    };
    Menu help = submenuTitled(platform().mainMenu(), "Help");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform().bundleResources = c.resources;
        // The platform keeps adding to this list, so it is cleared to compare one case at a time.
        platform().openedAddresses.clear();
        platform().choose(itemTitled(help, "ZEPA Help"));
        EXPECT_EQ(platform().openedAddresses, std::vector<std::string>{c.expected});
    }
    // A search backwards from position 0 can match only at the very start, so this checks the
    // prefix.
    EXPECT_EQ(std::string(menubar::kReadMeAddress).rfind("https://", 0), 0u);
}

TEST_F(MenuBarTest, NoteRecentRecordsUtf8PathsAsFileAddresses) {
    // Relative paths are recorded as absolute ones, resolved against the working directory:
    // "relative.bin" becomes this directory plus "/relative.bin".
    const std::string cwd = std::filesystem::current_path().string();
    struct Case {
        std::string path;
        std::string recorded;
    };
    // The characters cover every UTF-8 length: one byte for ASCII, two for C3 A9, three for E2 82
    // AC and four for F0 9F 98 80.
    const Case cases[] = {
        {"/tmp/plain.bin", "/tmp/plain.bin"},
        {"/tmp/caf\xC3\xA9.zepatouch", "/tmp/caf\xC3\xA9.zepatouch"},
        {"/tmp/\xE2\x82\xAC\xF0\x9F\x98\x80.txt", "/tmp/\xE2\x82\xAC\xF0\x9F\x98\x80.txt"},
        {"relative.bin", cwd + "/relative.bin"},
    };
    for (const Case& c : cases) {
        platform().notedPaths.clear();
        menubar::noteRecent(c.path.c_str());
        EXPECT_EQ(platform().notedPaths, std::vector<std::string>{c.recorded}) << c.path;
    }
}

TEST_F(MenuBarTest, NoteRecentIgnoresPathsThatAreNotUtf8) {
    // Checking lead and continuation bytes alone is not enough. C0 AF decodes to 0x2F, ED A0 80 to
    // U+D800 and F4 90 80 80 to U+110000, so the decoded value has to be checked for length and
    // range as well.
    const char* const cases[] = {
        "/tmp/\xFF.bin",              // a byte that never occurs in UTF-8
        "/tmp/\x80.bin",              // continuation byte without a lead
        "/tmp/\xC0\xAF.bin",          // overlong form of '/'
        "/tmp/\xE2\x82.bin",          // sequence cut short
        "/tmp/\xED\xA0\x80.bin",      // surrogate
        "/tmp/\xF4\x90\x80\x80.bin",  // past U+10FFFF
        "/tmp/end\xE2\x82",           // cut short by the end of the string
        "",
        nullptr,
    };
    for (const char* path : cases) {
        menubar::noteRecent(path);
    }
    // Checked once after all cases, since not one of them may leave a record; a failure prints the
    // path that got through.
    EXPECT_EQ(platform().notedPaths, std::vector<std::string>{});
    EXPECT_EQ(openRecentTitles(), std::vector<std::string>{kClearMenu});
}

// With the hooks installed, files are recorded when the launcher takes them,
// not when they are queued, and each file once.
TEST_F(MenuBarTest, TakenFilesAreRecordedOnceEachInOrder) {
    zepa::PlatformHooks hooks;
    hooks.fileOpened = menubar::noteRecent;
    zepa::setPlatformHooks(hooks);
    const std::string first = folder.file("first.zepatouch");
    const std::string second = folder.file("second.bin");
    const std::string chosen = folder.file("chosen.txt");

    zepa::queueOpenedFile(first.c_str());
    zepa::queueOpenedFile(second.c_str());
    // The third file arrives through the Open panel, to show that it shares the queue, and so the
    // recording, with the files queued directly.
    platform().panelResponse = kModalResponseOK;
    platform().panelChoice = chosen;
    choose(kOpenEllipsis);
    EXPECT_EQ(platform().notedPaths, std::vector<std::string>{});

    EXPECT_EQ(takeAllFiles(), (std::vector<std::string>{first, second, chosen}));
    EXPECT_EQ(platform().notedPaths, (std::vector<std::string>{first, second, chosen}));
    // Files are taken oldest first but listed newest first, so the order is reversed here.
    EXPECT_EQ(openRecentTitles(),
              (std::vector<std::string>{"chosen.txt", "second.bin", "first.zepatouch", "-", kClearMenu}));
}

TEST_F(MenuBarTest, TakenFileThatIsNotUtf8IsHandedOutButNotRecorded) {
    zepa::PlatformHooks hooks;
    hooks.fileOpened = menubar::noteRecent;
    zepa::setPlatformHooks(hooks);
    // E9 is a letter in Latin-1, but in UTF-8 it starts a three-byte sequence, and the dot after
    // it is no continuation byte. The path must still reach the taker byte for byte.
    const std::string odd = folder.file("latin1-\xE9.bin");
    zepa::queueOpenedFile(odd.c_str());
    EXPECT_EQ(takeAllFiles(), std::vector<std::string>{odd});
    EXPECT_EQ(platform().notedPaths, std::vector<std::string>{});
}

}  // namespace
