// Redirects standard output or standard error of this process into a file for
// the life of the object, so that a test can read what the code under test wrote.
#pragma once
#include <cstdio>
#include <string>

#include "temp_dir.h"

namespace zt {

class CaptureStream {
public:
    explicit CaptureStream(FILE* stream);  // stdout or stderr
    ~CaptureStream();
    CaptureStream(const CaptureStream&) = delete;
    CaptureStream& operator=(const CaptureStream&) = delete;

    // The bytes that reached the descriptor so far; the stream's own buffer is
    // not flushed, so unflushed output is not part of it.
    std::string written() const;
    // Flushes the stream first.
    std::string text() const;

private:
    FILE* stream_;
    TempDir folder_;
    int savedFd_ = -1;
};

}  // namespace zt
