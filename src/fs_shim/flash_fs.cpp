// SPIFFS and LittleFS: the default 4 MB partition table gives each 1.375 MB.
#include "flash_fs.h"

#include "LittleFS.h"
#include "SPIFFS.h"
#include "host_folder.h"
#include "zepa.h"

namespace fs {
namespace {

// Two flash file systems of equal fixed size are built here on one base class, which passes
// mounting, clearing and measuring to its HostFolder.
constexpr size_t kPartitionBytes = 0x160000;

}  // namespace

// The lambda puts off building the path until mount, as the global objects are constructed before
// main runs.
FlashFS::FlashFS(const char* folderName, size_t totalBytes)
    : FS(std::make_shared<HostFolder>([folderName] { return zepa::dataFolder() + "/" + folderName; })),
      totalBytes_(totalBytes) {}

bool FlashFS::begin(bool, const char*, uint8_t, const char*) { return folder_->mount(); }

// Mounting first lets a sketch format before begin().
bool FlashFS::format() { return folder_->mount() && folder_->clear(); }

size_t FlashFS::usedBytes() { return folder_->usedBytes(); }

void FlashFS::end() { folder_->unmount(); }

SPIFFSFS::SPIFFSFS() : FlashFS("spiffs", kPartitionBytes) {}

LittleFSFS::LittleFSFS() : FlashFS("littlefs", kPartitionBytes) {}

}  // namespace fs

fs::SPIFFSFS SPIFFS;
fs::LittleFSFS LittleFS;
