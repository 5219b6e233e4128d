// SD: the card on the SPI bus, in the folder --sd-dir names (DATA-DIR/sd by
// default). The card is always present, an SDHC card of 4 GB.
#pragma once
#include "FS.h"
#include "SPI.h"

typedef enum { CARD_NONE, CARD_MMC, CARD_SD, CARD_SDHC, CARD_UNKNOWN } sdcard_type_t;

namespace fs {

class SDFS : public FS {
public:
    SDFS();
    bool begin(uint8_t ssPin = SS, SPIClass& spi = SPI, uint32_t frequency = 4000000, const char* mountpoint = "/sd",
               uint8_t maxFiles = 5, bool formatIfEmpty = false);
    void end();
    sdcard_type_t cardType();
    uint64_t cardSize();
    size_t numSectors();
    size_t sectorSize();
    uint64_t totalBytes();
    uint64_t usedBytes();
    bool readRAW(uint8_t* buffer, uint32_t sector);
    bool writeRAW(uint8_t* buffer, uint32_t sector);
};

}  // namespace fs

extern fs::SDFS SD;
