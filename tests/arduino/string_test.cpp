// String: construction from numbers, editing and searching, as a table of
// expressions and the text each must give.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Arduino.h"

namespace {

// Runs String expressions from tables and compares what they give, as text in the first half and
// as numbers in the second. Each row holds a function that builds its own String, so nothing is
// shared between rows and the work happens inside the test body. Edits that change a String in
// place go through edited(), which turns them into an expression a row can return. Copying into a
// caller's buffer is tested on its own at the end, because there the terminator and the buffer
// size matter.
struct StringCase {
    const char* name;
    std::function<String()> make;
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const StringCase& c) { return out << c.name; }

class StringTextTest : public testing::TestWithParam<StringCase> {};

TEST_P(StringTextTest, GivesTheBoardsText) {
    // The temporary String lives until the end of this statement, so the pointer from c_str()
    // stays valid for the comparison; storing that pointer first and comparing later would leave
    // it dangling.
    EXPECT_STREQ(GetParam().make().c_str(), GetParam().expected);
}

// Applies a change to a String made from text and returns the result. The callback must take its
// argument by reference, or it would edit a copy and the row would see the old text.
String edited(const char* text, const std::function<void(String&)>& edit) {
    String s(text);
    edit(s);
    return s;
}

// Int and long differ in hex: -1 gives the 32-bit pattern ffffffff, but -1L keeps its sign and
// gives -1. Floating values are padded to a width of the decimals plus two, so 5.0 with none
// becomes a blank and a 5, while 2.500 already fills its five places. Large values print in full,
// where Print would give ovf.
INSTANTIATE_TEST_SUITE_P(
    Numbers, StringTextTest,
    testing::Values(
        StringCase{"Int", [] { return String(-42); }, "-42"},
        StringCase{"IntHexLowercase", [] { return String(255, HEX); }, "ff"},
        StringCase{"NegativeIntHexIsTwosComplement", [] { return String(-1, HEX); }, "ffffffff"},
        StringCase{"NegativeLongHexKeepsTheSign", [] { return String(-1L, HEX); }, "-1"},
        StringCase{"UnsignedBinary", [] { return String(5u, BIN); }, "101"},
        StringCase{"ByteIsANumber", [] { return String(static_cast<unsigned char>(65)); }, "65"},
        StringCase{"CharIsACharacter", [] { return String('A'); }, "A"},
        StringCase{"FloatTwoDecimals", [] { return String(3.14159f); }, "3.14"},
        StringCase{"DoubleDecimals", [] { return String(2.5, 3); }, "2.500"},
        StringCase{"ZeroDecimalsPadsOneDigit", [] { return String(5.0, 0); }, " 5"},
        StringCase{"NoOverflowText", [] { return String(1e10); }, "10000000000.00"},
        StringCase{"NotANumber", [] { return String(NAN); }, "nan"},
        StringCase{"Infinity", [] { return String(-INFINITY); }, "inf"}),
    [](const testing::TestParamInfo<StringCase>& info) { return std::string(info.param.name); });

// Each + appends to the String on its left, so "a" + 1 + 2 gives a12 and not a3. The type decides
// the form: a char is added as a character, an unsigned char as a decimal number, and a double
// with two decimals.
INSTANTIATE_TEST_SUITE_P(
    Concatenation, StringTextTest,
    testing::Values(
        StringCase{"PlusNumbersLeftToRight", [] { return String("a") + 1 + 2; }, "a12"},
        StringCase{"TextOnTheLeft", [] { return "x" + String("y"); }, "xy"},
        StringCase{"PlusEqualsFloatTwoDecimals", [] { return edited("v=", [](String& s) { s += 1.5; }); }, "v=1.50"},
        StringCase{"PlusEqualsChar", [] { return edited("a", [](String& s) { s += 'b'; }); }, "ab"},
        StringCase{"ConcatByteIsANumber",
                   [] { return edited("", [](String& s) { s.concat(static_cast<unsigned char>(7)); }); }, "7"},
        StringCase{"FlashText", [] { return String(F("flash")) + F("!"); }, "flash!"}),
    [](const testing::TestParamInfo<StringCase>& info) { return std::string(info.param.name); });

// Positions out of range are tolerated, not reported. substring(3, 1) swaps its ends and gives
// characters 1 and 2, and an end of 99 is cut to the length. remove(2, 99) takes the four
// characters that are left, while remove at the length changes nothing. Writes past the end, by
// index or setCharAt, are dropped and do not lengthen the text. Replacing can grow the text: a-b-c
// goes from 5 to 7 characters.
INSTANTIATE_TEST_SUITE_P(
    Editing, StringTextTest,
    testing::Values(
        StringCase{"Substring", [] { return String("hello").substring(1, 3); }, "el"},
        StringCase{"SubstringSwapsItsEnds", [] { return String("hello").substring(3, 1); }, "el"},
        StringCase{"SubstringClampsTheEnd", [] { return String("hello").substring(2, 99); }, "llo"},
        StringCase{"SubstringPastTheEnd", [] { return String("hello").substring(5); }, ""},
        StringCase{"ReplaceText", [] { return edited("a-b-c", [](String& s) { s.replace("-", "+="); }); }, "a+=b+=c"},
        StringCase{"ReplaceChar", [] { return edited("a-b", [](String& s) { s.replace('-', '_'); }); }, "a_b"},
        StringCase{"Trim", [] { return edited(" \t x y \r\n", [](String& s) { s.trim(); }); }, "x y"},
        StringCase{"TrimAllBlank", [] { return edited("   ", [](String& s) { s.trim(); }); }, ""},
        StringCase{"Upper", [] { return edited("aBc1", [](String& s) { s.toUpperCase(); }); }, "ABC1"},
        StringCase{"Lower", [] { return edited("aBc1", [](String& s) { s.toLowerCase(); }); }, "abc1"},
        StringCase{"RemoveClampsTheCount", [] { return edited("abcdef", [](String& s) { s.remove(2, 99); }); }, "ab"},
        StringCase{"RemovePastTheEnd", [] { return edited("abc", [](String& s) { s.remove(3); }); }, "abc"},
        StringCase{"WriteOutOfRangeIsLost", [] { return edited("ab", [](String& s) { s[5] = 'x'; }); }, "ab"},
        StringCase{"SetCharAt", [] { return edited("ab", [](String& s) { s.setCharAt(1, 'z'); s.setCharAt(9, 'q'); }); }, "az"}),
    [](const testing::TestParamInfo<StringCase>& info) { return std::string(info.param.name); });

// Results of different types share one table by being widened to long: a bool becomes 0 or 1, a
// char its code, and a search that finds nothing gives -1.
struct IndexCase {
    const char* name;
    std::function<long()> value;
    long expected;
};

std::ostream& operator<<(std::ostream& out, const IndexCase& c) { return out << c.name; }

class StringValueTest : public testing::TestWithParam<IndexCase> {};

TEST_P(StringValueTest, GivesTheBoardsValue) { EXPECT_EQ(GetParam().value(), GetParam().expected); }

// In banana the n's are at 2 and 4 and the a's at 1, 3 and 5. A forward search from 3 therefore
// finds n at 4, and a backward search from 4 finds a at 3. Starting forward at the length, 6,
// finds nothing, but a backward start of 99 is clamped. Reading past the end gives 0. toInt stops
// at the first character that does not fit and saturates at 2147483647, even where long is wider.
// The toFloat row scales 2.75 by 100 and rounds, to compare whole numbers.
INSTANTIATE_TEST_SUITE_P(
    Values, StringValueTest,
    testing::Values(
        IndexCase{"Length", [] { return long{String("abc").length()}; }, 3},
        IndexCase{"IndexOfChar", [] { return long{String("banana").indexOf('n')}; }, 2},
        IndexCase{"IndexOfCharFrom", [] { return long{String("banana").indexOf('n', 3)}; }, 4},
        IndexCase{"IndexOfFromPastTheEnd", [] { return long{String("banana").indexOf('a', 6)}; }, -1},
        IndexCase{"IndexOfText", [] { return long{String("banana").indexOf("na")}; }, 2},
        IndexCase{"IndexOfMissing", [] { return long{String("banana").indexOf("x")}; }, -1},
        IndexCase{"LastIndexOfChar", [] { return long{String("banana").lastIndexOf('a')}; }, 5},
        IndexCase{"LastIndexOfCharFrom", [] { return long{String("banana").lastIndexOf('a', 4)}; }, 3},
        IndexCase{"LastIndexOfText", [] { return long{String("banana").lastIndexOf("an")}; }, 3},
        IndexCase{"LastIndexOfTextFromClamped", [] { return long{String("banana").lastIndexOf("an", 99)}; }, 3},
        IndexCase{"CharAt", [] { return long{String("abc").charAt(1)}; }, 'b'},
        IndexCase{"CharAtOutOfRange", [] { return long{String("abc").charAt(3)}; }, 0},
        IndexCase{"IndexOperatorOutOfRange", [] { return long{String("abc")[7]}; }, 0},
        IndexCase{"ToInt", [] { return String("12abc").toInt(); }, 12},
        IndexCase{"ToIntOfText", [] { return String("abc").toInt(); }, 0},
        IndexCase{"ToIntTruncates", [] { return String("3.9").toInt(); }, 3},
        IndexCase{"ToIntNegative", [] { return String(" -17").toInt(); }, -17},
        IndexCase{"ToIntSaturates", [] { return String("99999999999").toInt(); }, 2147483647},
        IndexCase{"ToFloatTimesTen", [] { return std::lround(String("2.75x").toFloat() * 100); }, 275},
        IndexCase{"StartsWith", [] { return long{String("prefix-rest").startsWith("prefix")}; }, 1},
        IndexCase{"StartsWithOffset", [] { return long{String("prefix-rest").startsWith("rest", 7)}; }, 1},
        IndexCase{"StartsWithLonger", [] { return long{String("ab").startsWith("abc")}; }, 0},
        IndexCase{"EndsWith", [] { return long{String("file.txt").endsWith(".txt")}; }, 1},
        IndexCase{"EndsWithLonger", [] { return long{String("t").endsWith(".txt")}; }, 0},
        IndexCase{"EqualsIgnoreCase", [] { return long{String("HeLLo").equalsIgnoreCase(String("hello"))}; }, 1},
        IndexCase{"EqualsIgnoreCaseLength", [] { return long{String("Hello").equalsIgnoreCase(String("hell"))}; }, 0},
        IndexCase{"EqualsText", [] { return long{String("a") == "a"}; }, 1},
        IndexCase{"LessThan", [] { return long{String("abc") < String("abd")}; }, 1},
        IndexCase{"Reserve", [] { String s; return long{s.reserve(100)}; }, 1}),
    [](const testing::TestParamInfo<IndexCase>& info) { return std::string(info.param.name); });

TEST(StringBytesTest, ToCharArrayCopiesAtMostSizeMinusOneAndTerminates) {
    // Filled with x and no terminator, so the comparisons below hold only if toCharArray writes
    // the zero itself.
    char buffer[4] = {'x', 'x', 'x', 'x'};
    String("hello").toCharArray(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "hel");
    // The last argument is the position to start from: 4 leaves only the o. A start past the end,
    // such as 9 in a text of two characters, must still write a terminator and so give empty text.
    String("hello").toCharArray(buffer, sizeof buffer, 4);
    EXPECT_STREQ(buffer, "o");
    String("hi").toCharArray(buffer, sizeof buffer, 9);
    EXPECT_STREQ(buffer, "");
}

}  // namespace
