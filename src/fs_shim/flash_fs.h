// The flash file systems' shared part: a partition of fixed size in the
// sketch's data folder, mounted by begin() and emptied by format().
#pragma once
#include <stddef.h>

#include "FS.h"

namespace fs {

class FlashFS : public FS {
public:
    // The host folder is DATA-DIR/<folderName>; the partition holds totalBytes.
    FlashFS(const char* folderName, size_t totalBytes);

    bool begin(bool formatOnFail = false, const char* basePath = nullptr, uint8_t maxOpenFiles = 10,
               const char* partitionLabel = nullptr);
    bool format();
    size_t totalBytes() const { return totalBytes_; }
    size_t usedBytes();
    void end();

private:
    size_t totalBytes_;
};

}  // namespace fs
