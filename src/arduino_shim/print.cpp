// Print: text, numbers in any base, floats and printf, all through write().
#include "Print.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "number_text.h"

namespace {

constexpr size_t kStackBuffer = 64;
constexpr size_t kTimeBuffer = 64;
// printFloat() prints "ovf" beyond this in either direction, so the whole part fits an unsigned
// long even where that has 32 bits.
constexpr double kFloatLimit = 4294967040.0;

// Base 1 and negative bases print decimal, as on the board.
int effectiveBase(int base) { return base < 2 ? 10 : base; }

}  // namespace

size_t Print::write(const uint8_t* buffer, size_t size) {
    size_t written = 0;
    // A byte that the single-byte write() does not count lowers the total but does not stop the
    // loop.
    for (size_t i = 0; i < size; ++i) written += write(buffer[i]);
    return written;
}

size_t Print::write(const char* text) {
    // Null text prints nothing and counts 0.
    if (!text) return 0;
    return write(reinterpret_cast<const uint8_t*>(text), std::strlen(text));
}

size_t Print::printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const size_t written = vprintf(format, args);
    va_end(args);
    return written;
}

// Short results are formatted on the stack; longer ones are formatted again,
// whole, into a buffer of their full length.
size_t Print::vprintf(const char* format, va_list args) {
    char buffer[kStackBuffer];
    va_list again;
    // The first vsnprintf uses up args, so the copy for a second pass has to be made beforehand.
    va_copy(again, args);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    size_t written = 0;
    // The length is what the whole text needs, even if it was cut. With the terminator, 63
    // characters fit in the 64 bytes, while 64 take the second path. A negative length means a
    // formatting error: nothing is written and the result is 0.
    if (length >= 0 && static_cast<size_t>(length) < kStackBuffer) {
        written = write(reinterpret_cast<const uint8_t*>(buffer), static_cast<size_t>(length));
    } else if (length >= 0) {
        std::string heap(static_cast<size_t>(length), '\0');
        // The extra byte is the string's own terminator, which vsnprintf overwrites with another
        // zero.
        std::vsnprintf(heap.data(), heap.size() + 1, format, again);
        written = write(heap.c_str(), heap.size());
    }
    va_end(again);
    return written;
}

// Flash text lies in ordinary memory, so a cast is all it needs.
size_t Print::print(const __FlashStringHelper* text) { return write(reinterpret_cast<const char*>(text)); }
size_t Print::print(const String& text) { return write(text.c_str(), text.length()); }
size_t Print::print(const char* text) { return write(text); }
size_t Print::print(char c) { return write(static_cast<uint8_t>(c)); }
size_t Print::print(unsigned char value, int base) {
    // Base 0 sends the raw byte: 65 comes out as "A", but as "65" in base 10.
    return base == 0 ? write(value) : printUnsigned(value, base);
}
// Signed values have no raw form; printSigned() takes base 0 as decimal.
size_t Print::print(int value, int base) { return printSigned(value, base, 32); }
size_t Print::print(unsigned int value, int base) {
    return base == 0 ? write(static_cast<uint8_t>(value)) : printUnsigned(value, base);
}
size_t Print::print(long value, int base) { return printSigned(value, base, 32); }
size_t Print::print(unsigned long value, int base) {
    return base == 0 ? write(static_cast<uint8_t>(value)) : printUnsigned(value, base);
}
size_t Print::print(long long value, int base) { return printSigned(value, base, 64); }
size_t Print::print(unsigned long long value, int base) {
    return base == 0 ? write(static_cast<uint8_t>(value)) : printUnsigned(value, base);
}
size_t Print::print(double value, int digits) { return printFloat(value, digits); }
size_t Print::print(const Printable& object) { return object.printTo(*this); }

size_t Print::print(const struct tm* time, const char* format) {
    char buffer[kTimeBuffer];
    if (!time || !format) return 0;
    // strftime returns 0 when the text does not fit in the 64 bytes, so an overlong format prints
    // nothing.
    const size_t length = std::strftime(buffer, sizeof buffer, format, time);
    return write(buffer, length);
}

// The two bytes of the line ending are part of the count that each println overload returns.
size_t Print::println() { return write("\r\n"); }
size_t Print::println(const __FlashStringHelper* text) { return print(text) + println(); }
size_t Print::println(const String& text) { return print(text) + println(); }
size_t Print::println(const char* text) { return print(text) + println(); }
size_t Print::println(char c) { return print(c) + println(); }
size_t Print::println(unsigned char value, int base) { return print(value, base) + println(); }
size_t Print::println(int value, int base) { return print(value, base) + println(); }
size_t Print::println(unsigned int value, int base) { return print(value, base) + println(); }
size_t Print::println(long value, int base) { return print(value, base) + println(); }
size_t Print::println(unsigned long value, int base) { return print(value, base) + println(); }
size_t Print::println(long long value, int base) { return print(value, base) + println(); }
size_t Print::println(unsigned long long value, int base) { return print(value, base) + println(); }
size_t Print::println(double value, int digits) { return print(value, digits) + println(); }
size_t Print::println(const Printable& object) { return print(object) + println(); }
size_t Print::println(const struct tm* time, const char* format) { return print(time, format) + println(); }

// A minus sign only in base 10; other bases show the two's complement in the
// board's width for the type (32 bits for int and long, 64 for long long).
size_t Print::printSigned(long long value, int base, int bits) {
    base = base == 0 ? 10 : effectiveBase(base);
    if (base == 10 && value < 0) {
        // Negating in unsigned arithmetic also works for the lowest long long, whose magnitude has
        // no signed counterpart.
        return print('-') + printUnsigned(0 - static_cast<unsigned long long>(value), 10);
    }
    // In base 16 an int of -1 prints as FFFFFFFF, while a long long of -1 prints sixteen Fs.
    const unsigned long long pattern = bits == 32 ? arduino_text::boardWord(value) : static_cast<unsigned long long>(value);
    return printUnsigned(value < 0 ? pattern : static_cast<unsigned long long>(value), base);
}

size_t Print::printUnsigned(unsigned long long value, int base) {
    // Bases below 2 become 10 here, and digits() does the same for those above 36. Letters are
    // upper case, unlike those String produces.
    const std::string text = arduino_text::digits(value, effectiveBase(base), arduino_text::Case::Upper);
    return write(text.c_str(), text.size());
}

// The board's algorithm: round half up at the last decimal, then the integer
// part and the decimals one by one.
size_t Print::printFloat(double value, int digits) {
    // The special values and the range are dealt with first, because converting them to an integer
    // below would be undefined. Infinity prints without its sign.
    if (std::isnan(value)) return print("nan");
    if (std::isinf(value)) return print("inf");
    if (value > kFloatLimit || value < -kFloatLimit) return print("ovf");
    size_t written = 0;
    // From here on only the magnitude is used, so halves round away from zero. The sign is decided
    // before rounding: -0.001 with two decimals prints "-0.00".
    if (value < 0.0) {
        written += print('-');
        value = -value;
    }
    double rounding = 0.5;
    for (int i = 0; i < digits; ++i) rounding /= 10.0;
    // Rounding before the split lets a carry reach the whole part: 1.999 with two decimals becomes
    // 2.004 and prints "2.00".
    value += rounding;
    const unsigned long whole = static_cast<unsigned long>(value);
    double rest = value - static_cast<double>(whole);
    written += printUnsigned(whole, 10);
    // With digits at zero or below there is no point and no decimals, and the value is rounded to
    // a whole number.
    if (digits > 0) written += print('.');
    for (int i = 0; i < digits; ++i) {
        // Each pass moves one decimal in front of the point, prints it and takes it off. 3.14159
        // with two decimals is 3.14659 after rounding, so 0.14659 yields 1, then 0.4659 yields 4.
        rest *= 10.0;
        const unsigned int digit = static_cast<unsigned int>(rest);
        written += printUnsigned(digit, 10);
        rest -= digit;
    }
    return written;
}
