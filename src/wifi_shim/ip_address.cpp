// IPAddress: dotted decimal in and out.
#include "IPAddress.h"

#include <cstdio>
#include <cstring>

#include "Print.h"

const IPAddress INADDR_NONE(0, 0, 0, 0);

IPAddress::IPAddress(uint8_t first, uint8_t second, uint8_t third, uint8_t fourth)
    : bytes_{first, second, third, fourth} {}

IPAddress::IPAddress(const uint8_t* address) {
    if (address) std::memcpy(bytes_, address, sizeof bytes_);
}

void IPAddress::setRaw(uint32_t address) {
    for (int i = 0; i < 4; ++i) bytes_[i] = static_cast<uint8_t>(address >> (8 * i));
}

IPAddress::operator uint32_t() const {
    uint32_t address = 0;
    for (int i = 0; i < 4; ++i) address |= uint32_t{bytes_[i]} << (8 * i);
    return address;
}

bool IPAddress::fromString(const char* address) {
    unsigned parts[4];
    char rest;
    if (!address || std::sscanf(address, "%3u.%3u.%3u.%3u%c", &parts[0], &parts[1], &parts[2], &parts[3], &rest) != 4) {
        return false;
    }
    for (unsigned part : parts) {
        if (part > 255) return false;
    }
    for (int i = 0; i < 4; ++i) bytes_[i] = static_cast<uint8_t>(parts[i]);
    return true;
}

String IPAddress::toString() const {
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", bytes_[0], bytes_[1], bytes_[2], bytes_[3]);
    return String(text);
}

size_t IPAddress::printTo(Print& out) const { return out.print(toString()); }
