// IPAddress: an IPv4 address, printable and parsable as dotted decimal.
#pragma once
#include <stdint.h>

#include "Printable.h"
#include "WString.h"

// Holds an IPv4 address as four octets, of which a 32-bit number and dotted text are two other
// forms. Assignment and construction from a number share setRaw, and both text overloads of
// fromString meet in the pointer one. Comparisons work on the 32-bit form.
class IPAddress : public Printable {
public:
    IPAddress() = default;
    IPAddress(uint8_t first, uint8_t second, uint8_t third, uint8_t fourth);
    IPAddress(uint32_t address) { setRaw(address); }
    IPAddress(const uint8_t* address);
    // The result of fromString is dropped here, so code that must detect bad text calls fromString
    // itself.
    IPAddress(const char* address) { fromString(address); }

    bool fromString(const char* address);
    bool fromString(const String& address) { return fromString(address.c_str()); }
    String toString() const;

    // In network order, as lwIP keeps it: the first octet is the lowest byte.
    operator uint32_t() const;
    bool operator==(const IPAddress& other) const { return uint32_t(*this) == uint32_t(other); }
    bool operator!=(const IPAddress& other) const { return !(*this == other); }
    bool operator==(const uint8_t* address) const { return *this == IPAddress(address); }
    // The mask keeps the index within 0 to 3: 4 wraps to octet 0, and -1 to octet 3.
    uint8_t operator[](int index) const { return bytes_[index & 3]; }
    uint8_t& operator[](int index) { return bytes_[index & 3]; }
    IPAddress& operator=(uint32_t address) {
        setRaw(address);
        return *this;
    }

    size_t printTo(Print& out) const override;

private:
    void setRaw(uint32_t address);
    uint8_t bytes_[4] = {0, 0, 0, 0};
};

extern const IPAddress INADDR_NONE;
