// Print: numbers in every base and width, floats with decimals, and the
// println family, as a table of calls and the bytes each must write.
#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <functional>
#include <string>

#include "Arduino.h"

namespace {

// A Print that keeps what it is given.
class Recorder : public Print {
public:
    // Each byte counts as one written, and Print adds these up into the total that the tests
    // compare. The using line below keeps Print's other write overloads visible, which this
    // override would otherwise hide.
    size_t write(uint8_t c) override {
        text += static_cast<char>(c);
        return 1;
    }
    using Print::write;
    std::string text;
};

// Shows that print hands a Printable the target and passes its count on: println(Point()) must
// report 7, five characters here and two for the line end.
class Point : public Printable {
public:
    size_t printTo(Print& p) const override { return p.print("(1,2)"); }
};

// One call and the exact bytes it must produce. The call returns the count that Print reported, so
// a row that prints twice has to add both counts.
struct PrintCase {
    const char* name;
    std::function<size_t(Print&)> call;
    std::string expected;
};

std::ostream& operator<<(std::ostream& out, const PrintCase& c) { return out << c.name; }

class PrintTest : public testing::TestWithParam<PrintCase> {};

// Compares the text and the returned count separately, since a print method could write the right
// bytes and still report a wrong number. The call runs once, on a fresh Recorder, so no text
// carries over between rows.
TEST_P(PrintTest, WritesTheBoardsTextAndCountsIt) {
    Recorder recorder;
    const size_t written = GetParam().call(recorder);
    EXPECT_EQ(recorder.text, GetParam().expected);
    EXPECT_EQ(written, GetParam().expected.size());
}

// Shared by the three suites below. GoogleTest accepts only letters, digits and underscores in
// these names, and they must be unique within a suite.
const auto caseName = [](const testing::TestParamInfo<PrintCase>& info) { return std::string(info.param.name); };

// In bases other than ten, a negative int or long prints as its 32-bit pattern, so -2L gives
// FFFFFFFE even where long has 64 bits, while long long keeps 16 digits. Base 1 falls back to
// decimal. Base 0 differs by sign: unsigned 66 is written as the raw byte B, but signed -66 as
// decimal text. Hex digits are uppercase here, unlike those of String.
INSTANTIATE_TEST_SUITE_P(
    Integers, PrintTest,
    testing::Values(
        PrintCase{"Int", [](Print& p) { return p.print(-123); }, "-123"},
        PrintCase{"IntHex", [](Print& p) { return p.print(255, HEX); }, "FF"},
        PrintCase{"IntOct", [](Print& p) { return p.print(8, OCT); }, "10"},
        PrintCase{"IntBin", [](Print& p) { return p.print(5, BIN); }, "101"},
        PrintCase{"ZeroInEveryBase", [](Print& p) { return p.print(0, BIN) + p.print(0, HEX); }, "00"},
        PrintCase{"NegativeIntHexIs32Bit", [](Print& p) { return p.print(-1, HEX); }, "FFFFFFFF"},
        PrintCase{"NegativeLongHexIs32Bit", [](Print& p) { return p.print(-2L, HEX); }, "FFFFFFFE"},
        PrintCase{"NegativeLongLongHexIs64Bit", [](Print& p) { return p.print(-1LL, HEX); }, "FFFFFFFFFFFFFFFF"},
        PrintCase{"NegativeBinary", [](Print& p) { return p.print(-1, BIN); }, std::string(32, '1')},
        PrintCase{"LongMinimum", [](Print& p) { return p.print(long{INT32_MIN}); }, "-2147483648"},
        PrintCase{"LongLongMinimum", [](Print& p) { return p.print(LLONG_MIN); }, "-9223372036854775808"},
        PrintCase{"UnsignedLongMaximum32", [](Print& p) { return p.print(4294967295UL); }, "4294967295"},
        PrintCase{"UnsignedLongLongHex", [](Print& p) { return p.print(0xABCDEF0123ULL, HEX); }, "ABCDEF0123"},
        PrintCase{"ByteIsANumber", [](Print& p) { return p.print(static_cast<uint8_t>(65)); }, "65"},
        PrintCase{"ByteHex", [](Print& p) { return p.print(static_cast<uint8_t>(10), HEX); }, "A"},
        PrintCase{"CharIsACharacter", [](Print& p) { return p.print('A'); }, "A"},
        PrintCase{"Int16PromotesToInt", [](Print& p) { return p.print(int16_t{-5}); }, "-5"},
        PrintCase{"BaseOneIsDecimal", [](Print& p) { return p.print(12, 1); }, "12"},
        PrintCase{"UnsignedBaseZeroIsARawByte", [](Print& p) { return p.print(66u, 0); }, "B"},
        PrintCase{"SignedBaseZeroIsDecimal", [](Print& p) { return p.print(-66, 0); }, "-66"},
        PrintCase{"Base36", [](Print& p) { return p.print(35, 36); }, "Z"}),
    caseName);

// Half a unit of the last decimal is added before cutting: 1.999 + 0.005 gives 2.00, and 1.25 +
// 0.05 gives 1.3. The limit is 4294967040, the largest float below 2^32; anything beyond it in
// either direction prints as ovf. Neither ovf nor inf carries a minus sign, so a reader of the
// output cannot tell the direction.
INSTANTIATE_TEST_SUITE_P(
    Floats, PrintTest,
    testing::Values(
        PrintCase{"TwoDecimalsByDefault", [](Print& p) { return p.print(3.14159); }, "3.14"},
        PrintCase{"RoundsHalfUp", [](Print& p) { return p.print(1.999); }, "2.00"},
        PrintCase{"ZeroDecimalsRounds", [](Print& p) { return p.print(2.5, 0); }, "3"},
        PrintCase{"FourDecimals", [](Print& p) { return p.print(-0.5, 4); }, "-0.5000"},
        PrintCase{"Float", [](Print& p) { return p.print(1.25f, 1); }, "1.3"},
        PrintCase{"Zero", [](Print& p) { return p.print(0.0); }, "0.00"},
        PrintCase{"NotANumber", [](Print& p) { return p.print(NAN); }, "nan"},
        PrintCase{"InfinityHasNoSign", [](Print& p) { return p.print(-INFINITY); }, "inf"},
        PrintCase{"Overflow", [](Print& p) { return p.print(4294967296.0); }, "ovf"},
        PrintCase{"NegativeOverflow", [](Print& p) { return p.print(-5e9); }, "ovf"},
        PrintCase{"LargestPrintable", [](Print& p) { return p.print(4294967040.0, 0); }, "4294967040"}),
    caseName);

// The line end is two bytes, CR and LF, and belongs to the returned count. Null text writes
// nothing and counts 0. The %070d row makes 70 characters, 69 zeros and the 7, to show that long
// printf output is neither cut nor miscounted.
INSTANTIATE_TEST_SUITE_P(
    TextAndLines, PrintTest,
    testing::Values(
        PrintCase{"String", [](Print& p) { return p.print(String("s") + 1); }, "s1"},
        PrintCase{"FlashText", [](Print& p) { return p.print(F("flash")); }, "flash"},
        PrintCase{"Printable", [](Print& p) { return p.println(Point()); }, "(1,2)\r\n"},
        PrintCase{"EmptyLine", [](Print& p) { return p.println(); }, "\r\n"},
        PrintCase{"LineWithHex", [](Print& p) { return p.println(171, HEX); }, "AB\r\n"},
        PrintCase{"LineWithFloat", [](Print& p) { return p.println(1.5, 3); }, "1.500\r\n"},
        PrintCase{"WriteNullText", [](Print& p) { return p.write(static_cast<const char*>(nullptr)); }, ""},
        PrintCase{"PrintfLongerThanItsBuffer", [](Print& p) { return p.printf("%070d", 7); }, std::string(69, '0') + "7"},
        PrintCase{"PrintfFloat", [](Print& p) { return p.printf("%.3f|%lld", 0.5, -3LL); }, "0.500|-3"},
        PrintCase{"TimeWithFormat",
                  [](Print& p) {
                      // All other fields stay zero, which is enough because the format reads only
                      // the hour and the minute; both are padded to two digits.
                      std::tm time{};
                      time.tm_hour = 7;
                      time.tm_min = 5;
                      return p.print(&time, "%H:%M");
                  },
                  "07:05"}),
    caseName);

}  // namespace
