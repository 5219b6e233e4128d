// The ESP object: chip facts as an ESP32-D0WD-V3 with 4 MB of flash reports
// them, heap figures typical of a running sketch, and restart(), which starts
// the program again with its command line.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "esp_system.h"

class EspClass {
public:
    [[noreturn]] void restart();

    uint32_t getHeapSize();
    uint32_t getFreeHeap();
    uint32_t getMinFreeHeap();
    uint32_t getMaxAllocHeap();
    uint32_t getPsramSize() { return 0; }
    uint32_t getFreePsram() { return 0; }
    uint32_t getMinFreePsram() { return 0; }
    uint32_t getMaxAllocPsram() { return 0; }

    const char* getChipModel();
    uint16_t getChipRevision();
    uint8_t getChipCores();
    uint32_t getCpuFreqMHz();
    uint32_t getCycleCount();
    const char* getSdkVersion();
    const char* getCoreVersion();

    uint32_t getFlashChipSize();
    uint32_t getFlashChipSpeed();
    uint32_t getSketchSize();
    uint32_t getFreeSketchSpace();
    uint64_t getEfuseMac();
};

extern EspClass ESP;
