// platformio.ini: which environment's build_flags apply and how they split.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platformio_ini.h"

namespace {

using Strings = std::vector<std::string>;

// An ini text and the three lists it must split into; the order within each list counts as well.
struct IniCase {
    const char* name;
    std::string ini;
    Strings definitions;
    Strings includeDirs;
    // Flags that are neither definitions nor include folders, such as -O2, are reported here
    // instead of being dropped silently.
    Strings ignored;
};

std::ostream& operator<<(std::ostream& out, const IniCase& c) { return out << c.name; }

class PlatformioIniTest : public testing::TestWithParam<IniCase> {};

TEST_P(PlatformioIniTest, AppliesTheChosenEnvironmentsFlags) {
    const sketch::BuildFlags flags = sketch::platformioBuildFlags(GetParam().ini);
    EXPECT_EQ(flags.definitions, GetParam().definitions);
    EXPECT_EQ(flags.includeDirs, GetParam().includeDirs);
    EXPECT_EQ(flags.ignored, GetParam().ignored);
}

// Without default_envs the first [env:...] section applies; with "b, a" it is b, the first one
// listed, although a stands first in the file. A flag and its value may be separate words, as in
// "-D ONE", and an escaped quote stays in the value. The flags of [env] apply when the environment
// has none of its own; otherwise they count only where ${env.build_flags} names them, which puts
// COMMON before OWN.
INSTANTIATE_TEST_SUITE_P(
    Files, PlatformioIniTest,
    testing::Values(
        IniCase{"FirstEnvironment", "[env:a]\nbuild_flags = -DA=1 -Iinc\n[env:b]\nbuild_flags = -DB\n", {"A=1"}, {"inc"}, {}},
        IniCase{"DefaultEnvironment", "[platformio]\ndefault_envs = b, a\n[env:a]\nbuild_flags = -DA\n[env:b]\nbuild_flags = -DB\n",
                {"B"}, {}, {}},
        IniCase{"ContinuationLinesAndComments",
                "[env:a]\nbuild_flags =\n  -D ONE ; the first\n  -I include\n  -O2\n", {"ONE"}, {"include"}, {"-O2"}},
        IniCase{"QuotedValues", "[env:a]\nbuild_flags = -DNAME=\\\"xy\\\" '-DSINGLE=\"z w\"'\n",
                {"NAME=\"xy\"", "SINGLE=\"z w\""}, {}, {}},
        IniCase{"CommonFlagsWhenTheEnvironmentHasNone", "[env]\nbuild_flags = -DCOMMON\n[env:a]\nboard = esp32dev\n",
                {"COMMON"}, {}, {}},
        IniCase{"CommonFlagsReferenced", "[env]\nbuild_flags = -DCOMMON\n[env:a]\nbuild_flags = ${env.build_flags} -DOWN\n",
                {"COMMON", "OWN"}, {}, {}},
        IniCase{"NoEnvironment", "[platformio]\nsrc_dir = x\n", {}, {}, {}}),
    [](const testing::TestParamInfo<IniCase>& info) { return std::string(info.param.name); });

}  // namespace
