// SPIFFS: the flash file system, in the folder "spiffs" of the sketch's data folder.
#pragma once
#include "FS.h"
#include "flash_fs.h"

namespace fs {

class SPIFFSFS : public FlashFS {
public:
    SPIFFSFS();
};

}  // namespace fs

extern fs::SPIFFSFS SPIFFS;
