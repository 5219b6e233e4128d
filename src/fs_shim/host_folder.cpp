// The confined host folder: paths walked name by name from its descriptor.
#include "host_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "zepa.h"

namespace fs {
namespace {

// Keeps file access inside one host folder by opening each name relative to the descriptor of the
// folder before it. mount opens the root; openParent splits a path, walks all names but the last
// and returns a descriptor, on which openPath then opens the last one. Measuring and clearing
// recurse over the same kind of descriptors. Ownership moves with them: bytesBelow and removeBelow
// close what they receive, and openParent's caller closes what it gets.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The names of an absolute path; false for a relative path or one with "..".
bool splitPath(const std::string& path, std::vector<std::string>& names) {
    if (path.empty() || path[0] != '/') return false;
    // Empty names drop out, so "/a//b/" gives "a" and "b".
    for (size_t start = 1; start <= path.size();) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string name = path.substr(start, end - start);
        // Refused even where it would stay inside, as in "/a/../b".
        if (name == "..") return false;
        if (!name.empty() && name != ".") names.push_back(name);
        start = end + 1;
    }
    return true;
}

void refuse(const std::string& path) {
    std::fprintf(stderr, "zepa: file path %s refused: it must start with / and stay inside the file system\n",
                 path.c_str());
}

int openFolder(int parent, const std::string& name, bool create) {
    int fd = openat(parent, name.c_str(), kFolderFlags);
    // Only a missing name is created; a file or link in its place stays an error.
    if (fd < 0 && errno == ENOENT && create && mkdirat(parent, name.c_str(), 0755) == 0) {
        fd = openat(parent, name.c_str(), kFolderFlags);
    }
    return fd;
}

// Takes ownership of folder, which closedir closes as well. A subfolder that failed to open
// arrives as -1 and adds 0.
size_t bytesBelow(int folder) {
    DIR* listing = fdopendir(folder);
    if (!listing) {
        close(folder);
        return 0;
    }
    size_t total = 0;
    while (const dirent* entry = readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        struct stat info;
        if (fstatat(dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        // Counts file lengths, not disk blocks; links add nothing because they are not followed.
        if (S_ISREG(info.st_mode)) total += static_cast<size_t>(info.st_size);
        if (S_ISDIR(info.st_mode)) total += bytesBelow(openat(dirfd(listing), entry->d_name, kFolderFlags));
    }
    closedir(listing);
    return total;
}

bool removeBelow(int folder) {
    DIR* listing = fdopendir(folder);
    if (!listing) {
        close(folder);
        return false;
    }
    bool removed = true;
    while (const dirent* entry = readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        struct stat info;
        if (fstatat(dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        const bool folderEntry = S_ISDIR(info.st_mode);
        if (folderEntry) removed &= removeBelow(openat(dirfd(listing), entry->d_name, kFolderFlags));
        // A folder must be emptied before AT_REMOVEDIR can succeed, hence the recursion first. A
        // failure is remembered in removed while the other entries are still tried.
        removed &= unlinkat(dirfd(listing), entry->d_name, folderEntry ? AT_REMOVEDIR : 0) == 0;
    }
    closedir(listing);
    return removed;
}

}  // namespace

bool HostFolder::mount() {
    // A second mount keeps the open descriptor; opening again would leak it.
    if (mounted()) return true;
    const std::string path = folder_();
    // O_NOFOLLOW is left out here, so the root itself may be a link on the host.
    if (zepa::makeFolders(path)) root_ = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (!mounted()) std::fprintf(stderr, "zepa: cannot use %s as a file system (%s)\n", path.c_str(), std::strerror(errno));
    return mounted();
}

void HostFolder::unmount() {
    if (root_ >= 0) close(root_);
    root_ = -1;
}

int HostFolder::openParent(const std::string& path, std::string& leaf, bool create) const {
    std::vector<std::string> names;
    if (!mounted()) return -1;
    if (!splitPath(path, names)) {
        refuse(path);
        return -1;
    }
    leaf = names.empty() ? "." : names.back();
    // The walk closes each folder it leaves, so it starts from a duplicate and root_ stays open.
    int folder = dup(root_);
    // For "/a/b/c" this opens "a" and then "b", and "c" is left for the caller.
    for (size_t i = 0; i + 1 < names.size() && folder >= 0; ++i) {
        const int next = openFolder(folder, names[i], create);
        if (next < 0 && errno == ELOOP) refuse(path);
        close(folder);
        folder = next;
    }
    return folder;
}

int HostFolder::openPath(const std::string& path, int flags, mode_t mode, bool createParents) const {
    std::string leaf;
    const int parent = openParent(path, leaf, createParents);
    if (parent < 0) return -1;
    const int fd = openat(parent, leaf.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
    // Checked before close(parent), which could overwrite errno.
    if (fd < 0 && errno == ELOOP) refuse(path);
    close(parent);
    return fd;
}

// bytesBelow closes its argument, so it gets a duplicate.
size_t HostFolder::usedBytes() const { return mounted() ? bytesBelow(dup(root_)) : 0; }

}  // namespace fs

namespace fs {

bool HostFolder::clear() const { return mounted() && removeBelow(dup(root_)); }

}  // namespace fs
