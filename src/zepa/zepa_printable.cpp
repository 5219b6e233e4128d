/*
 * Copies a name byte by byte, replacing each control byte with four visible characters.
 */
#include "zepa_printable.h"

namespace zepa {
namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;
constexpr char kHexDigits[] = "0123456789abcdef";

}  // namespace

std::string printableName(const std::string& text) {
    std::string printable;
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would compare as negative and be escaped.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= kFirstPrintable && byte != kDelete) {
            printable.push_back(c);
        } else {
            // Byte 0x1B splits into 1 and 11, giving \x1b.
            printable += {'\\', 'x', kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
        }
    }
    return printable;
}

}  // namespace zepa
