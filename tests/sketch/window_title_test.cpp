// A sketch's window, on a private X server, is titled with the sketch's name.
#include <gtest/gtest.h>

#include <string>

#include "process.h"
#include "sketch_run.h"
#include "windowed_run.h"
#include "x_session.h"

namespace {

TEST(SketchWindowTest, TheTitleNamesTheSketch) {
    zt::XServer server;
    ASSERT_TRUE(server.running()) << server.failure();
    st::SketchTool tool;
    const zt::RunResult build = tool.run({"--build-only", st::fixture("PioProject")});
    ASSERT_EQ(build.status, 0) << build.err;
    const std::string program = st::lines(build.out).back();

    zt::ChildProcess child(program, {"--exit-after", "-1"}, zt::windowedRunOptions(server.display()));
    const std::string title = "PioProject - ZEPA 320x240 ILI9341";
    const unsigned long window = zt::findWindow(server.display(), title, 20000);
    ASSERT_NE(window, 0u) << child.out() << child.err();
    zt::XClient client(server.display());
    ASSERT_TRUE(client.connected());
    EXPECT_EQ(client.title(window), title);
    client.requestClose(window);
    EXPECT_EQ(child.wait(20000).status, 0);
}

}  // namespace
