// The installed copy: zepa-sketch from PREFIX/bin, and a CMake project of the
// user's own that finds the package with find_package(ZEPA).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sketch_run.h"

namespace {

// Both tests use one installation, made before the first of them and only read by them.
class InstalledCopyTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        prefix_ = new zt::TempDir;
        // BUILD_DIR must already be built, since this step only copies its results under the
        // prefix.
        const zt::RunResult install = zt::runProgram(CMAKE_PROGRAM, {"--install", BUILD_DIR, "--prefix", prefix_->path()});
        ASSERT_EQ(install.status, 0) << install.out << install.err;
    }
    static void TearDownTestSuite() {
        delete prefix_;
        prefix_ = nullptr;
    }
    // A pointer, so that the folder is created when the suite starts and given up after its last
    // test, not at program exit.
    static zt::TempDir* prefix_;
};

zt::TempDir* InstalledCopyTest::prefix_ = nullptr;

TEST_F(InstalledCopyTest, ZepaSketchBuildsAndRunsWithTheInstalledLayer) {
    ASSERT_TRUE(zt::fileExists(prefix_->file("include/zepa/Arduino.h")));
    ASSERT_TRUE(zt::fileExists(prefix_->file("lib/cmake/ZEPA/ZEPAConfig.cmake")));
    st::SketchTool tool(prefix_->file("bin/zepa-sketch"));
    // The tool's home is a fresh folder, so the libraries must be named here. What follows the
    // "--" goes to the sketch. Its output must be exactly 42, while the -DZEPA_DIR argument is
    // looked for on stderr.
    const zt::RunResult result = tool.run({"--libraries", st::fixture("libraries"), "--verbose", st::fixture("UsesLibrary"),
                                           "--", "--headless", "--exit-after", "0"});
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_EQ(result.out, "42\n");
    // Built against the installed package, not the build folder's.
    EXPECT_NE(result.err.find("-DZEPA_DIR=" + prefix_->file("lib/cmake/ZEPA")), std::string::npos) << result.err;
}

TEST_F(InstalledCopyTest, FindPackageBuildsASketchInTheUsersProject) {
    zt::TempDir build;
    zt::RunOptions options;
    // Configuring and compiling get five minutes each; the install and the final run keep the
    // default limit.
    options.timeoutMs = st::kBuildTimeoutMs;
    // The prefix path leads find_package to the installed copy, and the separate build folder
    // keeps generated files out of the fixture.
    const zt::RunResult configure = zt::runProgram(
        CMAKE_PROGRAM, {"-S", st::fixture("CMakeProject"), "-B", build.path(), "-DCMAKE_PREFIX_PATH=" + prefix_->path()},
        options);
    ASSERT_EQ(configure.status, 0) << configure.out << configure.err;
    const zt::RunResult compile = zt::runProgram(CMAKE_PROGRAM, {"--build", build.path()}, options);
    ASSERT_EQ(compile.status, 0) << compile.out << compile.err;
    const zt::RunResult run = zt::runProgram(build.file("my-sketch"), {"--headless", "--exit-after", "0"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(st::lines(run.out), (std::vector<std::string>{"main,a,b", "70", "21", "esp32 dev board", "3.5-inch board", "8",
                                                            "ARDUINO=10607 ESP32 is 3.x"}));
}

}  // namespace
