// The ESP32 core's file system API: FS opens files and folders, File reads,
// writes, seeks and walks folders. Each file system lives in a host folder;
// paths start with "/" and can never lead out of it ("..", symbolic links and
// anything else that would are refused).
#pragma once
#include <time.h>

#include <memory>

#include "Stream.h"
#include "WString.h"

// Sketch-facing file handles and path calls over a host folder. An FS passes each path to its
// folder object and wraps what was opened in a File, which forwards its calls to a shared
// implementation object. A failed open gives an empty File, so callers test the File itself before
// using it.
#define FILE_READ "r"
#define FILE_WRITE "w"
#define FILE_APPEND "a"

namespace fs {

// File::seek uses these values as indexes into its table of host constants, so the numbers and
// that table must change together.
enum SeekMode { SeekSet = 0, SeekCur = 1, SeekEnd = 2 };

class FileImpl;
class HostFolder;
using FileImplPtr = std::shared_ptr<FileImpl>;

// Copies share one implementation and therefore one read and write position; closing a copy leaves
// the others open.
class File : public Stream {
public:
    File(FileImplPtr impl = FileImplPtr()) : impl_(std::move(impl)) {}

    size_t write(uint8_t c) override;
    size_t write(const uint8_t* buffer, size_t size) override;
    using Print::write;
    int available() override;
    int read() override;
    int peek() override;
    void flush() override;
    size_t read(uint8_t* buffer, size_t size);
    // This is one plain read without a timeout, so it may return fewer bytes than asked for.
    size_t readBytes(char* buffer, size_t length) { return read(reinterpret_cast<uint8_t*>(buffer), length); }
    bool seek(uint32_t position, SeekMode mode);
    bool seek(uint32_t position) { return seek(position, SeekSet); }
    size_t position() const;
    size_t size() const;
    // The size is ignored; the result only tells whether the File is open.
    bool setBufferSize(size_t) { return static_cast<bool>(impl_); }
    void close();
    operator bool() const;
    time_t getLastWrite();
    const char* path() const;
    const char* name() const;

    bool isDirectory();
    bool seekDir(long position);
    File openNextFile(const char* mode = FILE_READ);
    String getNextFileName();
    String getNextFileName(bool* isDirectory);
    void rewindDirectory();

private:
    // Null means closed or never opened, and the methods must check for it before use.
    FileImplPtr impl_;
};

class FS {
public:
    explicit FS(std::shared_ptr<HostFolder> folder) : folder_(std::move(folder)) {}
    virtual ~FS() = default;

    File open(const char* path, const char* mode = FILE_READ, const bool create = false);
    File open(const String& path, const char* mode = FILE_READ, const bool create = false) {
        return open(path.c_str(), mode, create);
    }
    bool exists(const char* path);
    bool exists(const String& path) { return exists(path.c_str()); }
    bool remove(const char* path);
    bool remove(const String& path) { return remove(path.c_str()); }
    bool rename(const char* pathFrom, const char* pathTo);
    bool rename(const String& pathFrom, const String& pathTo) { return rename(pathFrom.c_str(), pathTo.c_str()); }
    bool mkdir(const char* path);
    bool mkdir(const String& path) { return mkdir(path.c_str()); }
    bool rmdir(const char* path);
    bool rmdir(const String& path) { return rmdir(path.c_str()); }

protected:
    // Open files hold a reference to this folder too, so it outlives the FS if they do.
    std::shared_ptr<HostFolder> folder_;
};

}  // namespace fs

using fs::File;
using fs::FS;
using fs::SeekCur;
using fs::SeekEnd;
using fs::SeekMode;
using fs::SeekSet;
