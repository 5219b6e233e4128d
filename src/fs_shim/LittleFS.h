// LittleFS: the flash file system, in the folder "littlefs" of the sketch's data folder.
#pragma once
#include "FS.h"
#include "flash_fs.h"

namespace fs {

class LittleFSFS : public FlashFS {
public:
    LittleFSFS();
};

}  // namespace fs

extern fs::LittleFSFS LittleFS;
