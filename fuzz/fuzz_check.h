// Shared by the fuzz targets: documented rules are checked, not only crashes.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace fuzz {

// Ends the run as a crash, so that libFuzzer keeps the input, when a rule is broken.
inline void require(bool rule, const char* what) {
    if (rule) return;
    std::fprintf(stderr, "rule broken: %s\n", what);
    std::abort();
}

// Writes data to a file of its own (one per process) and returns its path.
inline std::string writeInput(const unsigned char* data, size_t size, const char* ending) {
    static const std::string path = "/tmp/zepa-fuzz-" + std::to_string(getpid()) + ending;
    FILE* file = std::fopen(path.c_str(), "wb");
    require(file != nullptr, "the input file can be written");
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    return path;
}

}  // namespace fuzz
