// Small helpers shared by the in-process and end-to-end tests of opened files.
#pragma once
#include <dirent.h>

#include <cstdint>
#include <string>

namespace lt {

// value as `bytes` little-endian bytes, the byte order of ESP32 image headers.
inline std::string littleEndian(uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// Open descriptors of this process: equal before and after means nothing was left open.
inline int openDescriptorCount() {
    int count = 0;
    DIR* dir = opendir("/proc/self/fd");
    while (dirent* entry = readdir(dir)) count += entry->d_name[0] != '.';
    closedir(dir);
    return count;
}

}  // namespace lt
