// gtest main for in-process sketch tests: the runtime is started headless first.
#include <gtest/gtest.h>

#include "zepa.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    char program[] = "zepa-test";
    char headless[] = "--headless";
    char* runtimeArgs[] = {program, headless, nullptr};
    zepa::initialize(2, runtimeArgs);
    return RUN_ALL_TESTS();
}
