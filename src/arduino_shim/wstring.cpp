// String: construction, concatenation, comparison, search and editing.
#include "WString.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "number_text.h"

namespace {

using arduino_text::Case;

// The C library's itoa: a minus sign in base 10 only, the 32-bit two's complement otherwise.
std::string intText(long long value, int base) {
    // Negating as unsigned also covers the lowest value, whose magnitude a signed type cannot
    // hold.
    if (base == 10 && value < 0) return "-" + arduino_text::digits(0 - static_cast<uint64_t>(value), 10, Case::Lower);
    // -255 in base 16 becomes 0xFFFFFF01 and reads "ffffff01".
    if (value < 0) return arduino_text::digits(arduino_text::boardWord(value), base, Case::Lower);
    return arduino_text::digits(static_cast<uint64_t>(value), base, Case::Lower);
}

// The core's ltoa: a minus sign in every base.
std::string longText(long long value, int base) {
    // Here -255 in base 16 reads "-ff", unlike in intText().
    const std::string magnitude = arduino_text::digits(value < 0 ? 0 - static_cast<uint64_t>(value) : value, base, Case::Lower);
    return value < 0 ? "-" + magnitude : magnitude;
}

// dtostrf(value, decimals + 2, decimals): right-aligned in decimals + 2 places.
std::string floatText(double value, unsigned int decimals) {
    // Handled before formatting, so these come out without padding, and infinity without a sign.
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return "inf";
    // The cap bounds the length of the text, whatever count the caller passes.
    const int places = static_cast<int>(std::min(decimals, 64u));
    // The first call only measures. The width counts one digit and the point, so 1.5 with two
    // decimals fills it as "1.50", while 7 with none comes out as " 7" with a leading space.
    const int length = std::snprintf(nullptr, 0, "%*.*f", places + 2, places, value);
    std::string text(static_cast<size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, "%*.*f", places + 2, places, value);
    return text;
}

bool equalFolded(const std::string& a, const std::string& b) {
    // Comparing sizes first lets strncasecmp run over a.size() characters of both.
    return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

}  // namespace

// Null gives an empty String, so later calls need no null check.
String::String(const char* text) : text_(text ? text : "") {}
// strnlen stops at length or at the first zero byte, so text needs no terminator if length bytes
// can be read.
String::String(const char* text, unsigned int length) : text_(text ? std::string(text, strnlen(text, length)) : "") {}
String::String(const __FlashStringHelper* text) : String(reinterpret_cast<const char*>(text)) {}
String::String(char c) : text_(1, c) {}
// An unsigned char is taken as a number: 65 in base 10 gives "65", while the char 'A' gives "A".
String::String(unsigned char value, unsigned char base) : text_(intText(value, base)) {}
String::String(int value, unsigned char base) : text_(intText(value, base)) {}
String::String(unsigned int value, unsigned char base) : text_(intText(value, base)) {}
// long uses longText() and int uses intText(), so the argument's type decides how a negative value
// looks outside base 10.
String::String(long value, unsigned char base) : text_(longText(value, base)) {}
String::String(unsigned long value, unsigned char base)
    : text_(arduino_text::digits(value, base, Case::Lower)) {}
String::String(long long value, unsigned char base) : text_(longText(value, base)) {}
String::String(unsigned long long value, unsigned char base)
    : text_(arduino_text::digits(value, base, Case::Lower)) {}
String::String(float value, unsigned int decimals) : text_(floatText(value, decimals)) {}
String::String(double value, unsigned int decimals) : text_(floatText(value, decimals)) {}

// Only a hint: the text grows on demand anyway, and a failed allocation would throw rather than
// return false.
bool String::reserve(unsigned int size) {
    text_.reserve(size);
    return true;
}

bool String::concat(const String& other) {
    text_ += other.text_;
    return true;
}
bool String::concat(const char* text) {
    // Null is refused and the text left unchanged, whereas the constructor turns null into empty
    // text.
    if (!text) return false;
    text_ += text;
    return true;
}
bool String::concat(const char* text, unsigned int length) {
    if (!text) return false;
    // Copying ends early at a zero byte, as in the constructor that takes a length.
    text_.append(text, strnlen(text, length));
    return true;
}
bool String::concat(const __FlashStringHelper* text) { return concat(reinterpret_cast<const char*>(text)); }
bool String::concat(char c) {
    text_ += c;
    return true;
}
// The numeric overloads go through the matching constructor with its default base or decimals, so
// appending a number gives the same text as String(value).
bool String::concat(unsigned char value) { return concat(String(value)); }
bool String::concat(int value) { return concat(String(value)); }
bool String::concat(unsigned int value) { return concat(String(value)); }
bool String::concat(long value) { return concat(String(value)); }
bool String::concat(unsigned long value) { return concat(String(value)); }
bool String::concat(long long value) { return concat(String(value)); }
bool String::concat(unsigned long long value) { return concat(String(value)); }
bool String::concat(float value) { return concat(String(value)); }
bool String::concat(double value) { return concat(String(value)); }

// strcmp compares byte values up to the first zero byte; only the sign of the result has meaning.
int String::compareTo(const String& other) const { return std::strcmp(c_str(), other.c_str()); }
// Null counts as empty text, so an empty String equals it.
bool String::equals(const char* text) const { return text_ == (text ? text : ""); }
bool String::equalsIgnoreCase(const String& other) const { return equalFolded(text_, other.text_); }

bool String::startsWith(const String& prefix, unsigned int offset) const {
    // The offset is tested first because length() - offset is unsigned and would wrap: length 3
    // with offset 5 would seem to leave plenty of room.
    if (offset > length() || prefix.length() > length() - offset) return false;
    return text_.compare(offset, prefix.length(), prefix.text_) == 0;
}

bool String::endsWith(const String& suffix) const {
    // The length test guards the same kind of unsigned subtraction; an empty suffix matches.
    return suffix.length() <= length() && text_.compare(length() - suffix.length(), suffix.length(), suffix.text_) == 0;
}

// Returns 0 past the end, which looks the same as a stored zero byte.
char String::charAt(unsigned int index) const { return index < length() ? text_[index] : 0; }

void String::setCharAt(unsigned int index, char c) {
    if (index < length()) text_[index] = c;
}

char& String::operator[](unsigned int index) {
    if (index < length()) return text_[index];
    // An index past the end yields a spare character, so writing through it leaves the text alone.
    // It is cleared on each such access, so an earlier stray write is not read back.
    dummy_ = 0;
    return dummy_;
}

void String::getBytes(unsigned char* buffer, unsigned int size, unsigned int index) const {
    if (!buffer || size == 0) return;
    // One place is kept for the terminator: "hello" with size 4 and index 1 copies min(3, 4) = 3
    // characters, "ell". An index past the end gives an empty result.
    const unsigned int count = index < length() ? std::min(size - 1, length() - index) : 0;
    if (count > 0) std::memcpy(buffer, text_.data() + index, count);
    buffer[count] = 0;
}

int String::indexOf(char c, unsigned int from) const {
    if (from >= length()) return -1;
    const size_t at = text_.find(c, from);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int String::indexOf(const String& text, unsigned int from) const {
    // This also means that an empty text is not found at the very end, nor in an empty String.
    if (from >= length()) return -1;
    const size_t at = text_.find(text.text_, from);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

// The empty case is separate because length() - 1 would wrap.
int String::lastIndexOf(char c) const { return length() == 0 ? -1 : lastIndexOf(c, length() - 1); }

int String::lastIndexOf(char c, unsigned int from) const {
    if (from >= length()) return -1;
    // The search runs backwards and includes position from.
    const size_t at = text_.rfind(c, from);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int String::lastIndexOf(const String& text) const { return lastIndexOf(text, length()); }

int String::lastIndexOf(const String& text, unsigned int from) const {
    if (text.length() == 0 || text.length() > length()) return -1;
    // from limits where a match may start, not where it ends. In "abcabc", searching for "abc"
    // from 2 gives 0; from 6 is cut to 6 - 3 = 3 and gives 3.
    const size_t at = text_.rfind(text.text_, std::min(from, length() - text.length()));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

String String::substring(unsigned int from, unsigned int to) const {
    // Reversed bounds are accepted: (4, 1) means the same as (1, 4).
    if (from > to) std::swap(from, to);
    // Clamping follows the swap so that it applies to the larger bound; to is exclusive, so (1, 3)
    // of "hello" is "el".
    to = std::min(to, length());
    if (from >= length()) return String();
    // Going through c_str() ends the result at the first zero byte inside the range.
    return String(text_.substr(from, to - from).c_str());
}

void String::replace(char find, char with) { std::replace(text_.begin(), text_.end(), find, with); }

void String::replace(const String& find, const String& with) {
    // An empty find would match at the same place for ever, since start would not advance.
    if (find.length() == 0) return;
    std::string result;
    size_t start = 0;
    // The search continues in the unchanged text behind each match, so inserted text is not
    // searched again: replacing "a" with "aa" turns "aba" into "aabaa" and stops.
    for (size_t at = text_.find(find.text_); at != std::string::npos; at = text_.find(find.text_, start)) {
        result.append(text_, start, at - start);
        result += with.text_;
        start = at + find.length();
    }
    result.append(text_, start, std::string::npos);
    // Assigning only at the end allows find or with to be this same String.
    text_ = result;
}

// The huge count is cut to what is left, so everything from index on goes: remove(2) turns "hello"
// into "he".
void String::remove(unsigned int index) { remove(index, UINT_MAX); }

void String::remove(unsigned int index, unsigned int count) {
    if (index >= length()) return;
    text_.erase(index, std::min(count, length() - index));
}

void String::toLowerCase() {
    // The cast matters because tolower is undefined for negative values, which a plain char may
    // hold.
    for (char& c : text_) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

void String::toUpperCase() {
    for (char& c : text_) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

void String::trim() {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    const auto first = std::find_if_not(text_.begin(), text_.end(), blank);
    // base() turns the reverse position into one past the last character that is not blank.
    const auto last = std::find_if_not(text_.rbegin(), text_.rend(), blank).base();
    // For text that is all blanks, first is the end and last the beginning, so the test fails and
    // the result is empty.
    text_ = first < last ? std::string(first, last) : std::string();
}

// atol on the board: a 32-bit long, saturating.
long String::toInt() const {
    // Leading blanks are skipped and parsing stops at the first other character: "12ab" gives 12,
    // "ab" gives 0.
    const long long value = std::strtoll(c_str(), nullptr, 10);
    // 3000000000 is cut to 2147483647 even where the host's long is wider.
    return static_cast<long>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

float String::toFloat() const { return static_cast<float>(toDouble()); }
// Text that does not start with a number gives 0.
double String::toDouble() const { return std::atof(c_str()); }

bool operator==(const String& a, const String& b) { return a.equals(b); }
bool operator==(const String& a, const char* b) { return a.equals(b); }
// Operands are swapped because the member needs a String on its left; null again equals empty
// text.
bool operator==(const char* a, const String& b) { return b.equals(a); }
bool operator!=(const String& a, const String& b) { return !a.equals(b); }
bool operator!=(const String& a, const char* b) { return !a.equals(b); }
bool operator!=(const char* a, const String& b) { return !b.equals(a); }
// The ordering operators share compareTo(), so upper case letters sort before lower case ones in
// ASCII.
bool operator<(const String& a, const String& b) { return a.compareTo(b) < 0; }
bool operator>(const String& a, const String& b) { return a.compareTo(b) > 0; }
bool operator<=(const String& a, const String& b) { return a.compareTo(b) <= 0; }
bool operator>=(const String& a, const String& b) { return a.compareTo(b) >= 0; }

String operator+(const char* left, const String& right) {
    // Building on a new String leaves right untouched; a null left counts as empty.
    String sum(left);
    sum.concat(right);
    return sum;
}

String operator+(char left, const String& right) {
    // The char becomes a String of one character, so this joins text and does no arithmetic.
    String sum(left);
    sum.concat(right);
    return sum;
}
