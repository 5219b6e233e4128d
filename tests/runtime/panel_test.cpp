// The panel framebuffer, the presentation rule and the service pump's re-entry
// guard, in a runtime started headless. The presentation rule and the guard are
// checked through the runtime's private state (zepa_state.h): nothing public
// tells whether a frame was presented.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "Arduino.h"
#include "process.h"
#include "temp_dir.h"
#include "zepa.h"
#include "zepa_state.h"

namespace {

// Returns a copy, so a test can compare it with the framebuffer after further calls have changed
// or replaced that storage.
std::vector<uint16_t> panelPixels() {
    const uint16_t* first = zepa::framebuffer();
    return std::vector<uint16_t>(first, first + zepa::panelWidth() * zepa::panelHeight());
}

// A presentation needs 16 ms since the last one, which was "at 0" in a fresh runtime.
void waitUntilPresentationCanBeDue() {
    while (millis() < 16) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void fillPanel(uint16_t colour) {
    uint16_t* pixels = zepa::framebuffer();
    // Adding the index makes neighbouring pixels differ, so moved or partly lost contents show up.
    // The value wraps at 16 bits: starting from 0xFFFF, the second pixel is 0x0000. The dirty flag
    // is not touched here.
    for (int i = 0; i < zepa::panelWidth() * zepa::panelHeight(); ++i) pixels[i] = static_cast<uint16_t>(colour + i);
}

TEST(PanelAttachTest, SizesTheFramebufferAndKeepsItWhileTheSizeStays) {
    zepa::attachPanel("first", 4, 3);
    ASSERT_NE(zepa::framebuffer(), nullptr);
    EXPECT_EQ(zepa::panelWidth(), 4);
    EXPECT_EQ(zepa::panelHeight(), 3);
    fillPanel(0x1234);
    const std::vector<uint16_t> drawn = panelPixels();
    const uint16_t* storage = zepa::framebuffer();

    zepa::attachPanel("again", 4, 3);
    // The same address as well as the same pixels: a sketch that holds the pointer can go on using
    // it after an attach of equal size.
    EXPECT_EQ(zepa::framebuffer(), storage);
    EXPECT_EQ(panelPixels(), drawn);
}

TEST(PanelAttachTest, ANewSizeReplacesTheFramebufferWithBlack) {
    zepa::attachPanel("portrait", 240, 320);
    fillPanel(0xFFFF);
    // Both orientations have 76800 pixels, so comparing only the pixel count would miss this
    // change and leave the old picture in place.
    zepa::attachPanel("landscape", 320, 240);
    EXPECT_EQ(zepa::panelWidth(), 320);
    EXPECT_EQ(zepa::panelHeight(), 240);
    EXPECT_EQ(panelPixels(), std::vector<uint16_t>(320 * 240, 0));
}

TEST(PanelAttachTest, EveryAttachMarksTheFramebufferDirty) {
    zepa::attachPanel("panel", 4, 3);
    // Cleared by hand because the first attach has set the flag; only the second attach can set it
    // again.
    zepa::detail::dirty = false;
    zepa::attachPanel("panel", 4, 3);
    EXPECT_TRUE(zepa::detail::dirty);
}

TEST(PanelAttachTest, ANullNameIsCalledPanel) {
    zepa::attachPanel(nullptr, 4, 3);
    EXPECT_EQ(zepa::detail::driver, "panel");
    // The size is unchanged here, so the driver name has to be updated even when the framebuffer
    // is kept.
    zepa::attachPanel("ILI9341", 4, 3);
    EXPECT_EQ(zepa::detail::driver, "ILI9341");
}

TEST(PanelAttachTest, NegativeSizesLeaveThePanelAsItWas) {
    zepa::attachPanel("panel", 4, 3);
    fillPanel(0x0042);
    const std::vector<uint16_t> drawn = panelPixels();
    // Each call has one negative side and one valid side, so both must be checked, and a refused
    // call must keep the pixels too.
    zepa::attachPanel("panel", -4, 3);
    zepa::attachPanel("panel", 4, -1);
    EXPECT_EQ(zepa::panelWidth(), 4);
    EXPECT_EQ(zepa::panelHeight(), 3);
    EXPECT_EQ(panelPixels(), drawn);
}

TEST(PanelAttachTest, AnEmptyPanelHasNoFramebufferAndNoScreenshot) {
    zt::TempDir folder;
    // Zero is treated differently from a negative size: it is accepted and takes the framebuffer
    // away. Saving then returns false and must not leave an empty file behind.
    zepa::attachPanel("empty", 0, 0);
    EXPECT_EQ(zepa::framebuffer(), nullptr);
    EXPECT_FALSE(zepa::saveScreenshot(folder.file("empty.bmp").c_str()));
    EXPECT_FALSE(zt::fileExists(folder.file("empty.bmp")));
}

// Starts each test with a dirty frame and a known time of the last presentation. The tests that
// pass their own time to presentIfDue do not depend on the real clock.
class PresentationTest : public testing::Test {
protected:
    void SetUp() override {
        zepa::attachPanel("panel", 4, 3);
        zepa::detail::lastPresentMs = kLast;
        zepa::detail::dirty = true;
    }
    static constexpr uint64_t kLast = 100000;
};

TEST_F(PresentationTest, WaitsSixteenMillisecondsAfterThePreviousOne) {
    zepa::detail::presentIfDue(kLast + 15);
    EXPECT_TRUE(zepa::detail::dirty);
    EXPECT_EQ(zepa::detail::lastPresentMs, kLast);
    // The limit is inclusive: 15 ms is too early and leaves both the flag and the time alone,
    // while 16 ms presents, clears the flag and stores the time passed in.
    zepa::detail::presentIfDue(kLast + 16);
    EXPECT_FALSE(zepa::detail::dirty);
    EXPECT_EQ(zepa::detail::lastPresentMs, kLast + 16);
}

TEST_F(PresentationTest, ACleanFrameIsNotPresented) {
    zepa::detail::dirty = false;
    // Far more than 16 ms have passed, so only the clean flag holds the frame back. The stored
    // time stays as well, so the next dirty frame is not delayed.
    zepa::detail::presentIfDue(kLast + 1000);
    EXPECT_EQ(zepa::detail::lastPresentMs, kLast);
}

TEST_F(PresentationTest, FramesDrawnEveryMillisecondArePresentedSixteenMillisecondsApart) {
    std::vector<uint64_t> presented;
    for (uint64_t now = kLast + 1; now <= kLast + 64; ++now) {
        zepa::markDirty();
        zepa::detail::presentIfDue(now);
        // A stored time equal to now is the sign that this very call presented, since an early
        // call leaves the older time.
        if (zepa::detail::lastPresentMs == now) presented.push_back(now);
    }
    EXPECT_EQ(presented, (std::vector<uint64_t>{kLast + 16, kLast + 32, kLast + 48, kLast + 64}));
}

TEST_F(PresentationTest, TheServicePumpPresentsADirtyHeadlessPanel) {
    // The service pump uses the real clock, and the fixture's 100000 would lie ahead of it in a
    // process younger than 100 seconds.
    zepa::detail::lastPresentMs = 0;
    waitUntilPresentationCanBeDue();
    zepa::service();
    EXPECT_FALSE(zepa::detail::dirty);
    EXPECT_GT(zepa::detail::lastPresentMs, 0u);
    EXPECT_LE(zepa::detail::lastPresentMs, millis());
}

TEST(ServiceTest, ACallMadeDuringAnotherReturnsAtOnce) {
    zt::TempDir folder;
    zt::writeFile(folder.file("hover.txt"), "0 up 5 6\n");
    zt::writeFile(folder.file("touch.txt"), "0 down 11 22\n");
    zepa::attachPanel("panel", 4, 3);
    ASSERT_TRUE(zepa::playTouchScript(folder.file("hover.txt").c_str()));
    // Plays the first script so that the pointer is known to be up at (5, 6). The second script is
    // loaded but not yet played, which leaves work that the guarded call must not do.
    zepa::service();
    ASSERT_TRUE(zepa::playTouchScript(folder.file("touch.txt").c_str()));
    zepa::detail::dirty = true;
    zepa::detail::lastPresentMs = 0;
    waitUntilPresentationCanBeDue();

    // Setting the flag by hand stands for a call made while another is still running.
    zepa::detail::inService = true;
    zepa::service();
    // The inner call must leave the flag set, because it belongs to the outer call; clearing it
    // would let a further nested call through.
    EXPECT_TRUE(zepa::detail::inService);
    EXPECT_FALSE(zepa::pointer().down);
    EXPECT_EQ(zepa::pointer().x, 5);
    EXPECT_EQ(zepa::pointer().y, 6);
    EXPECT_TRUE(zepa::detail::dirty);

    // With the guard released, the same waiting event and dirty frame are handled, which shows
    // that they had been held back and not lost.
    zepa::detail::inService = false;
    zepa::service();
    EXPECT_TRUE(zepa::pointer().down);
    EXPECT_EQ(zepa::pointer().x, 11);
    EXPECT_EQ(zepa::pointer().y, 22);
    EXPECT_FALSE(zepa::detail::dirty);
}

}  // namespace
