/*
 * Points the stream's descriptor at a file in a temporary folder and restores the saved duplicate
 * on destruction. Flushing before each switch keeps buffered text on the side where it was
 * written.
 */
#include "capture_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

#include "process.h"

namespace zt {

CaptureStream::CaptureStream(FILE* stream) : stream_(stream) {
    std::fflush(stream_);
    const std::string path = folder_.file("captured");
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) throw std::runtime_error("cannot create " + path);
    savedFd_ = dup(fileno(stream_));
    dup2(fd, fileno(stream_));
    // The stream's descriptor still refers to the file after dup2(), so this one is spare.
    close(fd);
}

CaptureStream::~CaptureStream() {
    std::fflush(stream_);
    dup2(savedFd_, fileno(stream_));
    close(savedFd_);
}

std::string CaptureStream::written() const { return readFile(folder_.file("captured")); }

std::string CaptureStream::text() const {
    std::fflush(stream_);
    return written();
}

}  // namespace zt
