#include "zepa_script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zepa {
namespace {

// The descriptor of a regular file at path, opened for reading and blocking again; -1 otherwise.
int openRegularDescriptor(const char* path, struct stat& info) {
    // O_NONBLOCK so that opening a FIFO returns at once; the type is checked on the
    // descriptor itself, so the file cannot be swapped between the check and the read.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    const int flags = fcntl(fd, F_GETFL);
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

FILE* streamOf(int fd) {
    FILE* file = fdopen(fd, "rb");
    if (!file) close(fd);
    return file;
}

}  // namespace

FILE* openRegularFile(const char* path) {
    struct stat info;
    const int fd = openRegularDescriptor(path, info);
    return fd < 0 ? nullptr : streamOf(fd);
}

ScriptOpening openScriptFile(const char* path, FILE*& file) {
    struct stat info;
    const int fd = openRegularDescriptor(path, info);
    if (fd < 0) return ScriptOpening::CannotOpen;
    if (info.st_size > kLargestScriptBytes) {
        close(fd);
        return ScriptOpening::TooLarge;
    }
    file = streamOf(fd);
    return file ? ScriptOpening::Opened : ScriptOpening::CannotOpen;
}

bool readScriptLine(FILE* file, std::string& line) {
    line.clear();
    int c;
    while ((c = std::getc(file)) != EOF) {
        if (c == '\n') return true;
        line.push_back(static_cast<char>(c));
    }
    return !line.empty();
}

}  // namespace zepa
