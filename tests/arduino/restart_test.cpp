// ESP.restart() starts the program again with the same command line.
#include <gtest/gtest.h>

#include "process.h"

namespace {

TEST(RestartTest, StartsTheProgramAgain) {
    const zt::RunResult result = zt::runProgram(RESTART_SKETCH, {"--headless"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "start first\nstart again\n");
}

}  // namespace
