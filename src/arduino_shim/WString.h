// String: the Arduino text class. Numbers become lowercase text in the base
// given; int and unsigned in bases other than 10 show the board's 32-bit two's
// complement, long keeps a minus sign; floats take a number of decimals.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>

// F("text") marks text for flash memory on AVR; here it is the text itself.
class __FlashStringHelper;
// The cast changes only the pointer's type, so overloads taking flash text are chosen; the class
// is only declared, so the pointer must be cast back to a character pointer before the text can be
// read.
#define FPSTR(pstr) (reinterpret_cast<const __FlashStringHelper*>(pstr))
#define F(text) FPSTR(text)

class String {
public:
    // Not explicit, so a literal can be passed wherever a const String& is expected; the default
    // argument also makes this the default constructor.
    String(const char* text = "");
    String(const char* text, unsigned int length);
    String(const __FlashStringHelper* text);
    // Explicit from here on, so a character or number never turns into a String silently: String s
    // = 5 does not compile, String s(5) does.
    explicit String(char c);
    explicit String(unsigned char value, unsigned char base = 10);
    explicit String(int value, unsigned char base = 10);
    explicit String(unsigned int value, unsigned char base = 10);
    explicit String(long value, unsigned char base = 10);
    explicit String(unsigned long value, unsigned char base = 10);
    explicit String(long long value, unsigned char base = 10);
    explicit String(unsigned long long value, unsigned char base = 10);
    explicit String(float value, unsigned int decimals = 2);
    explicit String(double value, unsigned int decimals = 2);

    // Counts bytes, not characters: a two-byte UTF-8 letter adds 2.
    unsigned int length() const { return static_cast<unsigned int>(text_.size()); }
    bool isEmpty() const { return text_.empty(); }
    const char* c_str() const { return text_.c_str(); }
    bool reserve(unsigned int size);

    bool concat(const String& other);
    bool concat(const char* text);
    bool concat(const char* text, unsigned int length);
    bool concat(const __FlashStringHelper* text);
    bool concat(char c);
    bool concat(unsigned char value);
    bool concat(int value);
    bool concat(unsigned int value);
    bool concat(long value);
    bool concat(unsigned long value);
    bool concat(long long value);
    bool concat(unsigned long long value);
    bool concat(float value);
    bool concat(double value);

    // T selects the concat overload, so += 'A' appends the character while += 65 appends the
    // digits 65. The bool from concat is dropped here; call concat directly where it matters.
    template <typename T>
    String& operator+=(const T& value) {
        concat(value);
        return *this;
    }

    int compareTo(const String& other) const;
    bool equals(const String& other) const { return text_ == other.text_; }
    bool equals(const char* text) const;
    bool equalsIgnoreCase(const String& other) const;
    bool equalsConstantTime(const String& other) const { return equals(other); }
    bool startsWith(const String& prefix) const { return startsWith(prefix, 0); }
    bool startsWith(const String& prefix, unsigned int offset) const;
    bool endsWith(const String& suffix) const;

    char charAt(unsigned int index) const;
    void setCharAt(unsigned int index, char c);
    // Const Strings yield a copy of the character; the overload below returns a reference, so s[0]
    // = 'x' needs a non-const String.
    char operator[](unsigned int index) const { return charAt(index); }
    char& operator[](unsigned int index);
    void getBytes(unsigned char* buffer, unsigned int size, unsigned int index = 0) const;
    void toCharArray(char* buffer, unsigned int size, unsigned int index = 0) const {
        getBytes(reinterpret_cast<unsigned char*>(buffer), size, index);
    }
    // Both pointers look into text_, so a change to the String can invalidate them, even in the
    // middle of a range-for loop.
    const char* begin() const { return c_str(); }
    const char* end() const { return c_str() + length(); }

    int indexOf(char c, unsigned int from = 0) const;
    int indexOf(const String& text, unsigned int from = 0) const;
    int lastIndexOf(char c) const;
    int lastIndexOf(char c, unsigned int from) const;
    int lastIndexOf(const String& text) const;
    int lastIndexOf(const String& text, unsigned int from) const;
    // The end index is exclusive: for "hello", substring(2) becomes substring(2, 5).
    String substring(unsigned int from) const { return substring(from, length()); }
    String substring(unsigned int from, unsigned int to) const;

    void replace(char find, char with);
    void replace(const String& find, const String& with);
    void remove(unsigned int index);
    void remove(unsigned int index, unsigned int count);
    void toLowerCase();
    void toUpperCase();
    void trim();

    long toInt() const;
    float toFloat() const;
    double toDouble() const;

    // True even for an empty String, so test isEmpty() for content. Being explicit keeps a String
    // from slipping into integer arithmetic.
    explicit operator bool() const { return true; }

private:
    std::string text_;
    char dummy_ = 0;
};

// The const char* forms spare building a temporary String for the literal; the ordering operators
// below have only the String form and convert it.
bool operator==(const String& a, const String& b);
bool operator==(const String& a, const char* b);
bool operator==(const char* a, const String& b);
bool operator!=(const String& a, const String& b);
bool operator!=(const String& a, const char* b);
bool operator!=(const char* a, const String& b);
bool operator<(const String& a, const String& b);
bool operator>(const String& a, const String& b);
bool operator<=(const String& a, const String& b);
bool operator>=(const String& a, const String& b);

// A String on the left: everything that concat takes may follow.
template <typename T>
String operator+(const String& left, const T& right) {
    // Works on a copy, so left stays unchanged; each + in a chain makes another String, whereas +=
    // extends one in place.
    String sum(left);
    sum.concat(right);
    return sum;
}
// The template above cannot deduce a String from a literal on the left, hence these two. One
// operand must already be a String: "n=" + 5 is pointer arithmetic.
String operator+(const char* left, const String& right);
String operator+(char left, const String& right);
