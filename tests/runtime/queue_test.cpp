// The key queue, the opened-file queue and the platform hooks, in a runtime
// started headless.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "process.h"
#include "temp_dir.h"
#include "zepa.h"

namespace {

// The queue outlives a single test, so entries left by one would otherwise be handed to the next.
void drainOpenedFiles() {
    std::string ignored;
    while (zepa::takeOpenedFile(ignored)) {
    }
}

TEST(KeyQueueTest, HandsOutKeysOldestFirstThenMinusOne) {
    // Empties the queue first, since keys left from elsewhere in the process would come out before
    // the ones queued here.
    while (zepa::takeKey() >= 0) {
    }
    EXPECT_EQ(zepa::takeKey(), -1);
    zepa::queueKey(98);
    zepa::queueKey(49);
    // The repeated 98 must come out twice: equal keys are neither merged nor dropped.
    zepa::queueKey(98);
    EXPECT_EQ(zepa::takeKey(), 98);
    EXPECT_EQ(zepa::takeKey(), 49);
    EXPECT_EQ(zepa::takeKey(), 98);
    EXPECT_EQ(zepa::takeKey(), -1);
}

// Hooks and queue belong to the whole process, so the fixture resets them around each test. The
// recording members are static because the hook is a plain function that receives only the path.
class OpenedFileTest : public testing::Test {
protected:
    void SetUp() override {
        // Hooks are removed before draining: taking a leftover file could otherwise call record,
        // which reads through target.
        zepa::setPlatformHooks({});
        drainOpenedFiles();
        taken.clear();
    }
    // Once a test has ended, target may still point at its local string, so record must not stay
    // installed.
    void TearDown() override { zepa::setPlatformHooks({}); }

    // What the fileOpened hook saw, and whether `out` already held the path then.
    static void record(const char* path) { taken.push_back(path + std::string(*target == path ? "" : " (early)")); }
    static inline std::vector<std::string> taken;
    static inline std::string* target = nullptr;
};

TEST_F(OpenedFileTest, FilesAreTakenInTheOrderTheyWereQueued) {
    zepa::queueOpenedFile("a.zepatouch");
    zepa::queueOpenedFile("/abs/b.bin");
    // The same path is queued twice on purpose; both entries must be handed out.
    zepa::queueOpenedFile("a.zepatouch");
    std::string out;
    std::vector<std::string> order;
    while (zepa::takeOpenedFile(out)) order.push_back(out);
    EXPECT_EQ(order, (std::vector<std::string>{"a.zepatouch", "/abs/b.bin", "a.zepatouch"}));
}

TEST_F(OpenedFileTest, AnEmptyQueueLeavesTheStringUnchanged) {
    std::string out = "unchanged";
    EXPECT_FALSE(zepa::takeOpenedFile(out));
    EXPECT_EQ(out, "unchanged");
}

TEST_F(OpenedFileTest, NullAndEmptyPathsAreDropped) {
    zepa::queueOpenedFile(nullptr);
    zepa::queueOpenedFile("");
    std::string out = "unchanged";
    EXPECT_FALSE(zepa::takeOpenedFile(out));
    // The rejected paths must not leave entries behind: "x" is the very next file handed out.
    zepa::queueOpenedFile("x");
    EXPECT_TRUE(zepa::takeOpenedFile(out));
    EXPECT_EQ(out, "x");
}

TEST_F(OpenedFileTest, TheHookSeesEachTakenFileAfterItIsHandedOut) {
    zepa::PlatformHooks hooks;
    hooks.fileOpened = record;
    zepa::setPlatformHooks(hooks);
    for (const char* path : {"one", "two", "three"}) zepa::queueOpenedFile(path);
    EXPECT_TRUE(taken.empty()) << "queueing calls no hook";
    std::string out;
    // Must be set before the first take, because record compares the path with the string behind
    // this pointer. If the hook ran before that string was filled, the entry would end in "
    // (early)" and the comparison below would fail.
    target = &out;
    while (zepa::takeOpenedFile(out)) {
    }
    EXPECT_EQ(taken, (std::vector<std::string>{"one", "two", "three"}));
}

TEST_F(OpenedFileTest, AHookInstalledLaterReplacesTheEarlierOne) {
    zepa::PlatformHooks hooks;
    hooks.fileOpened = record;
    zepa::setPlatformHooks(hooks);
    // An empty set of hooks removes the earlier one; the two are not chained.
    zepa::setPlatformHooks({});
    zepa::queueOpenedFile("quiet");
    std::string out;
    EXPECT_TRUE(zepa::takeOpenedFile(out));
    EXPECT_TRUE(taken.empty());
}

TEST_F(OpenedFileTest, TakingRunsTheServicePumpEvenWhenTheQueueIsEmpty) {
    zt::TempDir folder;
    zt::writeFile(folder.file("hover.txt"), "0 up 0 0\n");
    zt::writeFile(folder.file("touch.txt"), "0 down 13 14\n");
    ASSERT_TRUE(zepa::playTouchScript(folder.file("hover.txt").c_str()));
    // Brings the pointer to a known state, up at (0, 0), so that the later press can only come
    // from the second script.
    zepa::service();
    ASSERT_TRUE(zepa::playTouchScript(folder.file("touch.txt").c_str()));
    std::string out;
    // No direct service call follows the second script, so the pointer can change only through
    // this take, although it finds no file.
    EXPECT_FALSE(zepa::takeOpenedFile(out));
    EXPECT_TRUE(zepa::pointer().down);
    EXPECT_EQ(zepa::pointer().x, 13);
    EXPECT_EQ(zepa::pointer().y, 14);
}

TEST(WindowHookTest, IsNeverCalledWithoutAWindow) {
    // Static, so that the lambda can count without capturing anything.
    static int calls = 0;
    zepa::PlatformHooks hooks;
    hooks.windowCreated = [] { ++calls; };
    zepa::setPlatformHooks(hooks);
    zepa::attachPanel("panel", 8, 8);
    // The second attach changes the size, so both a first panel and a resized one are covered.
    zepa::attachPanel("panel", 9, 8);
    zepa::setPlatformHooks({});
    EXPECT_EQ(calls, 0);
}

}  // namespace
