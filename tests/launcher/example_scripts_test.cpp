// The touch scripts shipped with the examples: each starts its own demo on both boards and
// plays without a malformed line.
#include <gtest/gtest.h>

#include "launcher_run.h"

namespace {

constexpr const char* kDemos[] = {"touch-paint", "plasma", "starfield", "life", "bubble-pop"};

class ExampleScriptTest : public testing::TestWithParam<const lt::Board*> {};

TEST_P(ExampleScriptTest, EachStartsItsDemoAndPlaysCleanly) {
    for (const char* demo : kDemos) {
        SCOPED_TRACE(demo);
        zt::TempDir dir;
        const std::string path = std::string(EXAMPLES_DIR) + "/" + demo + "/" + demo + ".zepatouch";
        const lt::Run run = lt::runHeadless(dir, {GetParam()->program, "", {path}, 600, ""});
        EXPECT_EQ(run.result.status, 0);
        EXPECT_EQ(run.result.err, "zepa: saved " + dir.file("exit.bmp") + "\n");
        EXPECT_EQ(run.messages, (std::vector<std::string>{lt::banner(*GetParam()), "ZEPA: opened " + path,
                                                          lt::started(demo)}));
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, ExampleScriptTest, testing::Values(&lt::kBoard28, &lt::kBoard35), lt::boardName);

}  // namespace
