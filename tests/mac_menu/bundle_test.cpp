// The application bundle's declarations agree with what the menu bar looks up.
#include <gtest/gtest.h>

#include <string>

#include "menu_bar.h"
#include "process.h"

namespace {

const std::string kMenuSources = ZEPA_MAC_MENU_DIR;

// Each search resumes one character past the previous hit, so overlapping matches count too: "aa"
// is found twice in "aaa".
size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(MenuBarBundle, InfoPlistDeclaresTheTouchScriptTypeItOpens) {
    const std::string plist = zt::readFile(kMenuSources + "/Info.plist.in");
    // With no text to search, every count below would be zero, so the test stops here with one
    // clear failure.
    ASSERT_FALSE(plist.empty());
    // Built from the constant the menu bar itself uses, so changing the identifier in only one of
    // the two places fails the test.
    const std::string type = std::string("<string>") + menubar::kTouchScriptType + "</string>";
    // Once as the exported type, once among the document types.
    EXPECT_EQ(occurrences(plist, type), 2u);
    EXPECT_EQ(occurrences(plist, "<string>zepatouch</string>"), 1u);
    EXPECT_EQ(occurrences(plist, "<key>UTExportedTypeDeclarations</key>"), 1u);
    EXPECT_EQ(occurrences(plist, "<key>CFBundleDocumentTypes</key>"), 1u);
    // The file is a template, so the placeholder itself must still be there.
    EXPECT_EQ(occurrences(plist, "${MACOSX_BUNDLE_EXECUTABLE_NAME}"), 1u);
}

TEST(MenuBarBundle, HelpPageIsTheResourceHelpLooksFor) {
    const std::string name = std::string(menubar::kHelpPageName) + "." + menubar::kHelpPageExtension;
    const std::string page = zt::readFile(kMenuSources + "/" + name);
    ASSERT_FALSE(page.empty()) << name;
    EXPECT_EQ(occurrences(page, "<title>ZEPA Help</title>"), 1u);
}

}  // namespace
