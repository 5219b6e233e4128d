// SD on the host: a card of 4 GB in 512-byte sectors; raw sector access is refused.
#include "SD.h"

#include "host_folder.h"
#include "zepa.h"

namespace fs {
namespace {

// Presents a host folder as a card of fixed size, whose type and sizes read as CARD_NONE and 0
// until begin() has mounted the folder and again after end().
constexpr uint64_t kCardBytes = 4ULL * 1024 * 1024 * 1024;
constexpr size_t kSectorBytes = 512;

}  // namespace

SDFS::SDFS() : FS(std::make_shared<HostFolder>([] { return zepa::sdFolder(); })) {}

// Pins, bus, clock and mount point have no effect; only the folder decides success.
bool SDFS::begin(uint8_t, SPIClass&, uint32_t, const char*, uint8_t, bool) { return folder_->mount(); }
void SDFS::end() { folder_->unmount(); }
sdcard_type_t SDFS::cardType() { return folder_->mounted() ? CARD_SDHC : CARD_NONE; }
uint64_t SDFS::cardSize() { return folder_->mounted() ? kCardBytes : 0; }
// While mounted, 4 GB over 512 gives 8388608 sectors.
size_t SDFS::numSectors() { return static_cast<size_t>(cardSize() / kSectorBytes); }
size_t SDFS::sectorSize() { return folder_->mounted() ? kSectorBytes : 0; }
uint64_t SDFS::totalBytes() { return cardSize(); }
uint64_t SDFS::usedBytes() { return folder_->usedBytes(); }
bool SDFS::readRAW(uint8_t*, uint32_t) { return false; }
bool SDFS::writeRAW(uint8_t*, uint32_t) { return false; }

}  // namespace fs

fs::SDFS SD;
