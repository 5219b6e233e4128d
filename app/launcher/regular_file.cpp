#include "regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace launcher {

FILE* openRegularFile(const char* path) {
    // O_NONBLOCK so that opening a FIFO returns at once; the type is checked on the
    // descriptor itself, so the file cannot be swapped between the check and the read.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return nullptr;
    }
    FILE* file = fdopen(fd, "rb");
    if (!file) {
        close(fd);
    }
    return file;
}

}  // namespace launcher
