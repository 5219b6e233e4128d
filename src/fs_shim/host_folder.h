// A file system's host folder. Every path is walked one name at a time from
// the folder's own descriptor with openat and O_NOFOLLOW, so that no path,
// symbolic link or ".." can reach a file outside it.
#pragma once
#include <sys/types.h>

#include <functional>
#include <string>

namespace fs {

class HostFolder {
public:
    // folder() gives the host path when the file system is mounted.
    explicit HostFolder(std::function<std::string()> folder) : folder_(std::move(folder)) {}
    ~HostFolder() { unmount(); }
    HostFolder(const HostFolder&) = delete;
    HostFolder& operator=(const HostFolder&) = delete;

    // Creates the folder when missing and opens it; false with a message when it cannot.
    bool mount();
    void unmount();
    bool mounted() const { return root_ >= 0; }

    // The folder holding path's last name, as an open descriptor the caller
    // closes, or -1: the path is not absolute, goes through "..", a link or a
    // missing folder (created instead when create is set).
    int openParent(const std::string& path, std::string& leaf, bool create = false) const;
    // Opens path itself with flags (O_NOFOLLOW is added); -1 when refused.
    int openPath(const std::string& path, int flags, mode_t mode = 0644, bool createParents = false) const;
    size_t usedBytes() const;
    // Removes everything in the folder (links are removed, never followed).
    bool clear() const;

private:
    std::function<std::string()> folder_;
    int root_ = -1;
};

}  // namespace fs
