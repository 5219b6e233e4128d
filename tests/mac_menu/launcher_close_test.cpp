// Close in the File menu, with the 2.8-inch launcher running in-process: the
// key it queues takes the launcher back to its menu.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "memory_menu_platform.h"
#include "menu_bar.h"
#include "sketch_harness.h"
#include "zepa.h"

namespace {

using menubar::MemoryMenuPlatform;

// Copies the pixels, so a snapshot stays as it was while the launcher goes on drawing into the
// framebuffer.
std::vector<uint16_t> panel() {
    const uint16_t* pixels = zepa::framebuffer();
    return std::vector<uint16_t>(pixels, pixels + zepa::panelWidth() * zepa::panelHeight());
}

size_t pixelsDifferentFrom(const std::vector<uint16_t>& expected) {
    const std::vector<uint16_t> now = panel();
    size_t different = 0;
    for (size_t i = 0; i < now.size() && i < expected.size(); ++i) different += now[i] != expected[i];
    return different;
}

class CloseWithLauncher : public testing::Test {
protected:
    // The launcher starts once for the whole suite, and its menu is captured before any key is
    // queued. Its state then carries over from test to test.
    static void SetUpTestSuite() {
        setup();
        menuScreen = panel();
    }

    void SetUp() override {
        menubar::memoryMenuPlatform().reset();
        menubar::installMenus();
    }

    // Goes through the platform's choose, as a click would. With no Close item nothing happens,
    // and the pixel comparison that follows in the test fails.
    void chooseClose() {
        MemoryMenuPlatform& platform = menubar::memoryMenuPlatform();
        const menubar::MemoryMenu& main = MemoryMenuPlatform::menuOf(platform.mainMenu());
        for (const menubar::MenuItem& top : main.items) {
            const menubar::Menu& submenu = MemoryMenuPlatform::itemOf(top).submenu;
            for (const menubar::MenuItem& item : MemoryMenuPlatform::menuOf(submenu).items) {
                if (MemoryMenuPlatform::itemOf(item).title == "Close") platform.choose(item);
            }
        }
    }

    inline static std::vector<uint16_t> menuScreen;
};

TEST_F(CloseWithLauncher, ReturnsARunningDemoToTheMenu) {
    zepa::queueKey('1');
    loop();
    loop();
    // Proves that the screen left the menu; otherwise the final comparison would hold even if
    // Close did nothing.
    ASSERT_GT(pixelsDifferentFrom(menuScreen), 0u) << "the first demo did not start";

    chooseClose();
    loop();
    EXPECT_EQ(pixelsDifferentFrom(menuScreen), 0u);
}

TEST_F(CloseWithLauncher, RedrawsTheMenuWhenItIsShowing) {
    // Puts the launcher on its menu whichever test ran before.
    zepa::queueKey('m');
    loop();
    // Overwrites the menu's pixels, so only a real redraw can make them match again.
    zt::clearFramebuffer(0x1234);

    chooseClose();
    loop();
    EXPECT_EQ(pixelsDifferentFrom(menuScreen), 0u);
}

}  // namespace
