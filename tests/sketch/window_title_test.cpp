// A sketch's window, on a private X server, is titled with the sketch's name.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "process.h"
#include "sketch_run.h"
#include "windowed_run.h"
#include "x_session.h"

namespace {

constexpr int kPatienceMs = 20000;
constexpr int kPollMs = 20;

TEST(SketchWindowTest, TheTitleNamesTheSketch) {
    zt::XServer server;
    ASSERT_TRUE(server.running()) << server.failure();
    st::SketchTool tool;
    const zt::RunResult build = tool.run({"--build-only", st::fixture("PioProject")});
    ASSERT_EQ(build.status, 0) << build.err;
    const std::string program = st::lines(build.out).back();

    zt::ChildProcess child(program, {"--exit-after", "-1"}, zt::windowedRunOptions(server.display()));
    const std::string title = "PioProject - ZEPA 320x240 ILI9341";
    zt::XClient client(server.display());
    ASSERT_TRUE(client.connected());
    // The window can be found by its UTF-8 name a moment before its plain name is
    // set: wait until the name reads back whole.
    unsigned long window = 0;
    std::string seen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (seen != title && std::chrono::steady_clock::now() < deadline) {
        window = zt::findWindow(server.display(), title, kPatienceMs);
        if (window) seen = client.title(window);
        if (seen != title) std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
    ASSERT_EQ(seen, title) << child.out() << child.err();
    // A close request sent while the program is still starting may come before it
    // takes them: ask again until it ends.
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
         child.running() && std::chrono::steady_clock::now() < until;) {
        client.requestClose(window);
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs * 10));
    }
    EXPECT_EQ(child.wait(kPatienceMs).status, 0);
}

}  // namespace
