// Print: byte output with text, numbers and printf, the base of the serial port
// and of the displays. Derived classes supply write(uint8_t); every print and
// println goes through it. Integers print in the base given with uppercase
// digits and no prefix; a minus sign only in base 10, other bases show the
// board's 32-bit two's complement (64-bit for long long). Floats print with
// the number of decimals given, "nan", "inf" or "ovf" beyond the 32-bit range.
#pragma once
#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>
#include <time.h>

#include "Printable.h"
#include "WString.h"

#define DEC 10
#define HEX 16
#define OCT 8
#define BIN 2

class Print {
public:
    virtual ~Print() = default;

    virtual size_t write(uint8_t c) = 0;
    virtual size_t write(const uint8_t* buffer, size_t size);
    size_t write(const char* text);
    size_t write(const char* buffer, size_t size) {
        return write(reinterpret_cast<const uint8_t*>(buffer), size);
    }
    virtual int availableForWrite() { return 0; }
    virtual void flush() {}

    int getWriteError() const { return writeError_; }
    void clearWriteError() { writeError_ = 0; }

    size_t printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    size_t vprintf(const char* format, va_list args);

    size_t print(const __FlashStringHelper* text);
    size_t print(const String& text);
    size_t print(const char* text);
    size_t print(char c);
    size_t print(unsigned char value, int base = DEC);
    size_t print(int value, int base = DEC);
    size_t print(unsigned int value, int base = DEC);
    size_t print(long value, int base = DEC);
    size_t print(unsigned long value, int base = DEC);
    size_t print(long long value, int base = DEC);
    size_t print(unsigned long long value, int base = DEC);
    size_t print(double value, int digits = 2);
    size_t print(const Printable& object);
    size_t print(const struct tm* time, const char* format = "%c");

    size_t println(const __FlashStringHelper* text);
    size_t println(const String& text);
    size_t println(const char* text);
    size_t println(char c);
    size_t println(unsigned char value, int base = DEC);
    size_t println(int value, int base = DEC);
    size_t println(unsigned int value, int base = DEC);
    size_t println(long value, int base = DEC);
    size_t println(unsigned long value, int base = DEC);
    size_t println(long long value, int base = DEC);
    size_t println(unsigned long long value, int base = DEC);
    size_t println(double value, int digits = 2);
    size_t println(const Printable& object);
    size_t println(const struct tm* time, const char* format = "%c");
    size_t println();

protected:
    void setWriteError(int error = 1) { writeError_ = error; }

private:
    size_t printSigned(long long value, int base, int bits);
    size_t printUnsigned(unsigned long long value, int base);
    size_t printFloat(double value, int digits);

    int writeError_ = 0;
};
