// Print: byte output with printf, shared by the serial port and the display.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Arduino.h"

namespace {
constexpr size_t kStackBuffer = 256;
}

size_t Print::write(const uint8_t* buffer, size_t size) {
    size_t written = 0;
    for (size_t i = 0; i < size; ++i) written += write(buffer[i]);
    return written;
}

size_t Print::printf(const char* format, ...) {
    char buffer[kStackBuffer];
    va_list args;
    va_list again;
    va_start(args, format);
    va_copy(again, args);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    size_t written = 0;
    if (length >= 0 && static_cast<size_t>(length) < kStackBuffer) {
        written = write(reinterpret_cast<const uint8_t*>(buffer), static_cast<size_t>(length));
    } else if (length >= 0) {
        // Long output is written whole: format again into a buffer of the full length.
        char* heap = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
        if (heap) {
            std::vsnprintf(heap, static_cast<size_t>(length) + 1, format, again);
            written = write(reinterpret_cast<const uint8_t*>(heap), static_cast<size_t>(length));
            std::free(heap);
        }
    }
    va_end(again);
    return written;
}

size_t Print::print(const char* s) { return write(reinterpret_cast<const uint8_t*>(s), std::strlen(s)); }

size_t Print::println(const char* s) {
    const size_t written = print(s);
    return written + write(reinterpret_cast<const uint8_t*>("\r\n"), 2);
}
