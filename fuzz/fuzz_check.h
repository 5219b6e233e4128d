// Shared by the fuzz targets: documented rules are checked, not only crashes.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace fuzz {

// Ends the run as a crash, so that libFuzzer keeps the input, when a rule is broken.
inline void require(bool rule, const char* what) {
    if (rule) return;
    std::fprintf(stderr, "rule broken: %s\n", what);
    std::abort();
}

// Puts data in a memory-backed regular file of its own (one per process, rewritten on each
// call) and returns a path that opens it.
inline std::string writeInput(const unsigned char* data, size_t size) {
    static const int fd = memfd_create("zepa-fuzz-input", 0);
    require(fd >= 0, "a memory file can be created");
    require(ftruncate(fd, 0) == 0 && pwrite(fd, data, size, 0) == static_cast<ssize_t>(size),
            "the input file can be written");
    return "/proc/self/fd/" + std::to_string(fd);
}

}  // namespace fuzz
