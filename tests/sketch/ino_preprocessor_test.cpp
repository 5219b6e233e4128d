// The .ino conversion: where prototypes go and what they look like, as a
// table of sketches and the C++ each must become.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ino_preprocessor.h"

namespace {

// One row of the table. The name becomes the test's name through the generator at the end of the
// instantiation, so it must be unique and hold only letters, digits and underscores.
struct InoCase {
    const char* name;
    // Path and text of each file, in the order they are joined; the paths return in the #line
    // directives.
    std::vector<sketch::InoFile> files;
    // Compared character for character, so blanks and line feeds count too.
    std::string expected;
};

// GoogleTest prints a failing parameter with this; without it the message would show the raw bytes
// of the struct.
std::ostream& operator<<(std::ostream& out, const InoCase& c) { return out << c.name; }

class InoPreprocessorTest : public testing::TestWithParam<InoCase> {};

TEST_P(InoPreprocessorTest, GivesTheArduinoIdesCpp) {
    EXPECT_EQ(sketch::preprocessIno(GetParam().files), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sketches, InoPreprocessorTest,
    testing::Values(
        InoCase{"PrototypesBeforeTheFirstFunction",
                {{"s.ino", "#include <SPI.h>\nint x = 1;\nvoid setup() { go(); }\nvoid go() {}\n"}},
                "#include <Arduino.h>\n#line 1 \"s.ino\"\n#include <SPI.h>\nint x = 1;\n"
                "void setup();\nvoid go();\n#line 3 \"s.ino\"\nvoid setup() { go(); }\nvoid go() {}\n"},
        InoCase{"DefaultArgumentsMoveToThePrototype",
                {{"s.ino", "int f(int a, int b = 2, const char* s = \"x,y\") { return a; }\n"}},
                "#include <Arduino.h>\n#line 1 \"s.ino\"\nint f(int a, int b = 2, const char* s = \"x,y\");\n"
                "#line 1 \"s.ino\"\nint f(int a, int b    , const char* s        ) { return a; }\n"},
        InoCase{"FunctionsInsideIfBlocksKeepTheirConditions",
                {{"s.ino", "#if A\nvoid a() {}\n#elif B\nvoid b() {}\n#else\n#ifdef C\nvoid c() {}\n#endif\n#endif\n"}},
                "#include <Arduino.h>\n#line 1 \"s.ino\"\n"
                "#if A\nvoid a();\n#endif\n"
                "#if A\n#elif B\nvoid b();\n#endif\n"
                "#if A\n#elif B\n#else\n#ifdef C\nvoid c();\n#endif\n#endif\n"
                "#line 1 \"s.ino\"\n#if A\nvoid a() {}\n#elif B\nvoid b() {}\n#else\n#ifdef C\nvoid c() {}\n#endif\n#endif\n"},
        InoCase{"NoPrototypesForTypesMembersTemplatesAndInitialisers",
                {{"s.ino",
                  "struct P { int f() { return 1; } };\nint P2::g() { return 2; }\ntemplate <typename T> T h(T v) { return v; }\n"
                  "int table[] = {1, 2};\nauto l = [](int v) { return v; };\nnamespace n { void i() {} }\n"}},
                "#include <Arduino.h>\n#line 1 \"s.ino\"\n"
                "struct P { int f() { return 1; } };\nint P2::g() { return 2; }\ntemplate <typename T> T h(T v) { return v; }\n"
                "int table[] = {1, 2};\nauto l = [](int v) { return v; };\nnamespace n { void i() {} }\n"},
        InoCase{"CommentsAndStringsDoNotCount",
                {{"s.ino", "// void no() {\n/* { */ const char* t = \"{\";\nvoid yes(/* a */ int a) // x\n{\n}\n"}},
                "#include <Arduino.h>\n#line 1 \"s.ino\"\n// void no() {\n/* { */ const char* t = \"{\";\n"
                "void yes( int a);\n#line 3 \"s.ino\"\nvoid yes(/* a */ int a) // x\n{\n}\n"},
        InoCase{"AFunctionMidLineKeepsItsColumn",
                {{"s.ino", "int a; void f() {}\n"}},
                "#include <Arduino.h>\n#line 1 \"s.ino\"\nint a; \nvoid f();\n#line 1 \"s.ino\"\n       void f() {}\n"},
        InoCase{"OtherFilesFollowWithTheirOwnLines",
                {{"main.ino", "void setup() { helper(); }\n"}, {"b.ino", "void helper() {}"}},
                "#include <Arduino.h>\n#line 1 \"main.ino\"\nvoid setup();\nvoid helper();\n#line 1 \"main.ino\"\n"
                "void setup() { helper(); }\n#line 1 \"b.ino\"\nvoid helper() {}\n"},
        InoCase{"FirstFunctionInALaterFile",
                {{"main.ino", "int x;\n"}, {"b.ino", "int y;\nvoid helper() {}\n"}},
                "#include <Arduino.h>\n#line 1 \"main.ino\"\nint x;\n#line 1 \"b.ino\"\nint y;\nvoid helper();\n"
                "#line 2 \"b.ino\"\nvoid helper() {}\n"},
        InoCase{"QuotesInPathsAreEscaped", {{"a\"b\\c.ino", ""}}, "#include <Arduino.h>\n#line 1 \"a\\\"b\\\\c.ino\"\n"}),
    [](const testing::TestParamInfo<InoCase>& info) { return std::string(info.param.name); });

}  // namespace
