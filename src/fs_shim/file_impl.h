// An open file or folder of a host folder: a descriptor, and for a folder its
// listing, which openNextFile walks.
#pragma once
#include <dirent.h>

#include <memory>
#include <string>

#include "host_folder.h"

namespace fs {

class FileImpl {
public:
    FileImpl(std::shared_ptr<HostFolder> folder, std::string path, int fd, bool directory);
    ~FileImpl();
    FileImpl(const FileImpl&) = delete;
    FileImpl& operator=(const FileImpl&) = delete;

    int fd() const { return fd_; }
    bool directory() const { return listing_ != nullptr; }
    const std::string& path() const { return path_; }
    const char* name() const;
    // The path of the next entry of a folder that is not a link, or "" at the end.
    std::string nextEntry(bool* isDirectory);
    void rewind();
    const std::shared_ptr<HostFolder>& folder() const { return folder_; }

private:
    std::shared_ptr<HostFolder> folder_;
    std::string path_;
    int fd_;
    DIR* listing_ = nullptr;
};

// Opens path in folder with the ESP32's mode letters ("r", "w", "a", with "+").
FileImplPtr openFile(const std::shared_ptr<HostFolder>& folder, const std::string& path, const char* mode, bool create);

}  // namespace fs
