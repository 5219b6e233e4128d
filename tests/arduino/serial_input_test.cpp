// Serial reads a pipe without blocking: a program fed through a shell pipe
// reports what each read call gave.
#include <gtest/gtest.h>

#include "process.h"

namespace {

TEST(SerialInputTest, ReadsAPipeCallByCall) {
    const std::string command = std::string("printf 'Xhello,  -42 x17 3.25 tail\\n' | ") + SERIAL_READER + " --headless";
    const zt::RunResult result = zt::runProgram("/bin/sh", {"-c", command});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "peek=X\n"
              "read=X\n"
              "until=[hello]\n"
              "int=-42\n"
              "int=17\n"
              "float=3.25\n"
              "rest=[ tail\n]\n"
              "empty=0,-1\n");
}

TEST(SerialInputTest, ANumberThatNeverComesIsZeroAfterTheTimeout) {
    const std::string command = std::string("printf 'a' | ") + SERIAL_READER + " --headless";
    const zt::RunResult result = zt::runProgram("/bin/sh", {"-c", command});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "peek=a\n"
              "read=a\n"
              "until=[]\n"
              "int=0\n"
              "int=0\n"
              "float=0.00\n"
              "rest=[]\n"
              "empty=0,-1\n");
}

}  // namespace
