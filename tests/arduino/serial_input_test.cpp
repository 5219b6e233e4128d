// Serial reads a pipe without blocking: a program fed through a shell pipe
// reports what each read call gave.
#include <gtest/gtest.h>

#include "process.h"

namespace {

struct PipeCase {
    const char* name;
    const char* input;  // printf format for the shell
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const PipeCase& c) { return out << c.name; }

class SerialPipeTest : public testing::TestWithParam<PipeCase> {};

TEST_P(SerialPipeTest, ReadsThePipeCallByCall) {
    const std::string command = std::string("printf '") + GetParam().input + "' | " + SERIAL_READER + " --headless";
    const zt::RunResult result = zt::runProgram("/bin/sh", {"-c", command});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, SerialPipeTest,
    testing::Values(PipeCase{"TextAndNumbers", "Xhello,  -42 x17 3.25 tail\\n",
                             "peek=X\nread=X\nuntil=[hello]\nint=-42\nint=17\nfloat=3.25\nrest=[ tail\n]\nempty=0,-1\n"},
                    // Numbers that never come are 0 once the timeout has passed.
                    PipeCase{"OneCharacter", "a",
                             "peek=a\nread=a\nuntil=[]\nint=0\nint=0\nfloat=0.00\nrest=[]\nempty=0,-1\n"}),
    [](const testing::TestParamInfo<PipeCase>& info) { return std::string(info.param.name); });

}  // namespace
