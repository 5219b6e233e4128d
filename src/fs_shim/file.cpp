// File and FS on a confined host folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "FS.h"
#include "file_impl.h"

namespace fs {
namespace {

// Turns paths and mode letters into host descriptors and runs the File calls on them with POSIX
// functions. FS::open goes to openFile, which looks up the flags, lets HostFolder walk the path
// and gives the descriptor to a FileImpl; openNextFile sends each listed path through the same
// steps. The position in a file is the descriptor's own offset, not a field. Calls that test or
// change names work instead on the parent folder's descriptor and the last name, and must close
// that descriptor on every way out.
struct ModeFlags {
    const char* mode;
    int flags;
};
// The whole mode string has to match, so a form outside this table, such as "rb", makes the open
// fail.
constexpr ModeFlags kModes[] = {
    {"r", O_RDONLY},
    {"w", O_WRONLY | O_CREAT | O_TRUNC},
    {"a", O_WRONLY | O_CREAT | O_APPEND},
    {"r+", O_RDWR},
    {"w+", O_RDWR | O_CREAT | O_TRUNC},
    {"a+", O_RDWR | O_CREAT | O_APPEND},
};

bool flagsFor(const char* mode, int& flags) {
    for (const ModeFlags& entry : kModes) {
        if (mode && std::strcmp(mode, entry.mode) == 0) {
            flags = entry.flags;
            return true;
        }
    }
    return false;
}

// "/logs/" and "/logs" name the same folder; the root stays "/".
std::string normalised(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// AT_SYMLINK_NOFOLLOW makes the call describe a link itself; without it the link test could not
// succeed. On false, info is filled for the caller.
bool missingOrLink(int parent, const std::string& leaf, struct stat& info) {
    return fstatat(parent, leaf.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || S_ISLNK(info.st_mode);
}

}  // namespace

FileImpl::FileImpl(std::shared_ptr<HostFolder> folder, std::string path, int fd, bool directory)
    : folder_(std::move(folder)), path_(normalised(std::move(path))), fd_(fd) {
    // fdopendir takes over the descriptor it is given. The duplicate lets the destructor run
    // closedir on the listing and close on fd_ without closing one descriptor twice.
    if (directory) listing_ = fdopendir(dup(fd));
}

FileImpl::~FileImpl() {
    if (listing_) closedir(listing_);
    close(fd_);
}

const char* FileImpl::name() const {
    const size_t slash = path_.rfind('/');
    // "/logs/a.txt" gives "a.txt", while the root gives "/" instead of an empty name. The pointer
    // leads into path_ and lasts as long as this object.
    return path_.size() > 1 ? path_.c_str() + slash + 1 : path_.c_str();
}

std::string FileImpl::nextEntry(bool* isDirectory) {
    while (const dirent* entry = readdir(listing_)) {
        struct stat info;
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        if (missingOrLink(dirfd(listing_), entry->d_name, info)) continue;
        // Set only when an entry is returned; at the end of the listing the caller's flag keeps
        // its old value.
        if (isDirectory) *isDirectory = S_ISDIR(info.st_mode);
        // The root already ends in a slash: "a.txt" becomes "/a.txt" there and "/logs/a.txt" in
        // "/logs".
        return (path_ == "/" ? "/" : path_ + "/") + entry->d_name;
    }
    return std::string();
}

void FileImpl::rewind() {
    if (listing_) rewinddir(listing_);
}

FileImplPtr openFile(const std::shared_ptr<HostFolder>& folder, const std::string& path, const char* mode, bool create) {
    int flags = 0;
    if (!folder || !flagsFor(mode, flags)) return nullptr;
    // Missing parent folders are made only if the mode may create the file too, so create has no
    // effect with "r" or "r+".
    const int fd = folder->openPath(path, flags, 0644, create && (flags & O_CREAT));
    struct stat info;
    if (fd < 0 || fstat(fd, &info) != 0) {
        if (fd >= 0) close(fd);
        return nullptr;
    }
    return std::make_shared<FileImpl>(folder, path, fd, S_ISDIR(info.st_mode));
}

size_t File::write(uint8_t c) { return write(&c, 1); }

size_t File::write(const uint8_t* buffer, size_t size) {
    if (!impl_ || impl_->directory() || !buffer) return 0;
    // Bytes go straight to the descriptor in one call, so the count may be short; an error counts
    // as 0 bytes.
    const ssize_t written = ::write(impl_->fd(), buffer, size);
    return written > 0 ? static_cast<size_t>(written) : 0;
}

int File::available() {
    if (!impl_ || impl_->directory()) return 0;
    return static_cast<int>(size() - position());
}

int File::read() {
    uint8_t c;
    // The unsigned byte keeps data apart from the end mark: 0xFF comes back as 255, not -1.
    return read(&c, 1) == 1 ? c : -1;
}

int File::peek() {
    const int c = read();
    // Steps back only over a byte that was really read; at the end of the file the offset has not
    // moved.
    if (c >= 0) lseek(impl_->fd(), -1, SEEK_CUR);
    return c;
}

void File::flush() {
    if (impl_ && !impl_->directory()) fsync(impl_->fd());
}

size_t File::read(uint8_t* buffer, size_t size) {
    if (!impl_ || impl_->directory() || !buffer) return 0;
    const ssize_t got = ::read(impl_->fd(), buffer, size);
    return got > 0 ? static_cast<size_t>(got) : 0;
}

bool File::seek(uint32_t position, SeekMode mode) {
    static const int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (!impl_ || impl_->directory() || mode < SeekSet || mode > SeekEnd) return false;
    return lseek(impl_->fd(), static_cast<off_t>(position), kWhence[mode]) >= 0;
}

size_t File::position() const {
    if (!impl_) return 0;
    // Moving by 0 from the current place reports the offset without changing it.
    const off_t at = lseek(impl_->fd(), 0, SEEK_CUR);
    return at > 0 ? static_cast<size_t>(at) : 0;
}

size_t File::size() const {
    struct stat info;
    if (!impl_ || impl_->directory() || fstat(impl_->fd(), &info) != 0) return 0;
    return static_cast<size_t>(info.st_size);
}

// The descriptor closes when the last copy of this File lets go, which also ends the strings
// path() and name() point to.
void File::close() { impl_.reset(); }

File::operator bool() const { return static_cast<bool>(impl_); }

time_t File::getLastWrite() {
    struct stat info;
    return impl_ && fstat(impl_->fd(), &info) == 0 ? info.st_mtime : 0;
}

const char* File::path() const { return impl_ ? impl_->path().c_str() : nullptr; }

const char* File::name() const { return impl_ ? impl_->name() : nullptr; }

bool File::isDirectory() { return impl_ && impl_->directory(); }

bool File::seekDir(long position) {
    if (!isDirectory()) return false;
    impl_->rewind();
    // Counts the entries nextEntry returns, so links take no number: after seekDir(2) the next
    // entry is the third one.
    for (long i = 0; i < position; ++i) {
        if (impl_->nextEntry(nullptr).empty()) return false;
    }
    return true;
}

File File::openNextFile(const char* mode) {
    if (!isDirectory()) return File();
    const std::string next = impl_->nextEntry(nullptr);
    // An empty File means the end of the listing or an entry that could not be opened in this
    // mode.
    return next.empty() ? File() : File(openFile(impl_->folder(), next, mode, false));
}

String File::getNextFileName() { return getNextFileName(nullptr); }

String File::getNextFileName(bool* isDirectory) {
    if (!this->isDirectory()) return String();
    return String(impl_->nextEntry(isDirectory).c_str());
}

void File::rewindDirectory() {
    if (isDirectory()) impl_->rewind();
}

File FS::open(const char* path, const char* mode, const bool create) {
    return path ? File(openFile(folder_, path, mode, create)) : File();
}

bool FS::exists(const char* path) {
    std::string leaf;
    const int parent = path ? folder_->openParent(path, leaf) : -1;
    if (parent < 0) return false;
    struct stat info;
    // A link as the last name counts as absent, in line with openPath, which would not open it.
    // The root is found, through the leaf ".".
    const bool found = !missingOrLink(parent, leaf, info);
    close(parent);
    return found;
}

namespace {

// The common frame of remove, mkdir and rmdir: act gets the parent and the last name and returns 0
// on success. The leaf "." stands for the root, which must not be changed. As act is a plain
// function pointer, the lambdas cannot capture anything.
bool atParent(const std::shared_ptr<HostFolder>& folder, const char* path, int (*act)(int, const char*)) {
    std::string leaf;
    const int parent = path ? folder->openParent(path, leaf) : -1;
    if (parent < 0 || leaf == ".") {
        if (parent >= 0) close(parent);
        return false;
    }
    const bool done = act(parent, leaf.c_str()) == 0;
    close(parent);
    return done;
}

}  // namespace

bool FS::remove(const char* path) {
    // Without AT_REMOVEDIR a folder is refused, and a link is removed itself, not its target.
    return atParent(folder_, path, [](int parent, const char* leaf) { return unlinkat(parent, leaf, 0); });
}

bool FS::mkdir(const char* path) {
    // Makes the last folder only; its parents must exist, and a name already in use gives false.
    return atParent(folder_, path, [](int parent, const char* leaf) { return mkdirat(parent, leaf, 0755); });
}

bool FS::rmdir(const char* path) {
    // A folder that still has entries is refused.
    return atParent(folder_, path, [](int parent, const char* leaf) { return unlinkat(parent, leaf, AT_REMOVEDIR); });
}

bool FS::rename(const char* pathFrom, const char* pathTo) {
    std::string fromLeaf;
    std::string toLeaf;
    const int from = pathFrom ? folder_->openParent(pathFrom, fromLeaf) : -1;
    const int to = pathTo ? folder_->openParent(pathTo, toLeaf) : -1;
    // The order of the tests keeps renameat from running on a failed parent. Either descriptor may
    // be open when the other failed, so each is closed by its own check.
    const bool renamed = from >= 0 && to >= 0 && fromLeaf != "." && toLeaf != "." &&
                         renameat(from, fromLeaf.c_str(), to, toLeaf.c_str()) == 0;
    if (from >= 0) close(from);
    if (to >= 0) close(to);
    return renamed;
}

}  // namespace fs
