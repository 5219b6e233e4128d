// The ESP object and the IDF system calls: chip facts, heap figures, MAC
// addresses, the hardware random generator and restart.
#include <random>

#include "Arduino.h"
#include "zepa.h"

namespace {

// An ESP32-D0WD-V3 (revision 3.1) at 240 MHz with 4 MB of flash.
constexpr const char* kChipModel = "ESP32-D0WD-V3";
constexpr uint16_t kChipRevision = 301;
constexpr uint8_t kChipCores = 2;
constexpr uint32_t kCpuMHz = 240;
constexpr const char* kSdkVersion = "v5.5.1";
constexpr const char* kCoreVersion = "3.3.7";
constexpr uint32_t kFlashSize = 4 * 1024 * 1024;
constexpr uint32_t kFlashSpeed = 80000000;
constexpr uint32_t kSketchSize = 1024 * 1024;
constexpr uint32_t kAppPartitionSize = 1310720;

// Heap figures as a running sketch sees them on the board.
constexpr uint32_t kHeapSize = 352 * 1024;
constexpr uint32_t kFreeHeap = 300 * 1024;
constexpr uint32_t kMinFreeHeap = 290 * 1024;
constexpr uint32_t kMaxAllocHeap = 110 * 1024;

// The base MAC address, under Espressif's vendor prefix; the other
// interfaces' addresses add their type to the last byte.
constexpr uint8_t kBaseMac[6] = {0x24, 0x0A, 0xC4, 0x5E, 0x7A, 0x10};

std::mt19937& hardwareGenerator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

}  // namespace

EspClass ESP;

void EspClass::restart() { zepa::restart(); }
uint32_t EspClass::getHeapSize() { return kHeapSize; }
uint32_t EspClass::getFreeHeap() { return kFreeHeap; }
uint32_t EspClass::getMinFreeHeap() { return kMinFreeHeap; }
uint32_t EspClass::getMaxAllocHeap() { return kMaxAllocHeap; }
const char* EspClass::getChipModel() { return kChipModel; }
uint16_t EspClass::getChipRevision() { return kChipRevision; }
uint8_t EspClass::getChipCores() { return kChipCores; }
uint32_t EspClass::getCpuFreqMHz() { return kCpuMHz; }
uint32_t EspClass::getCycleCount() { return static_cast<uint32_t>(micros() * kCpuMHz); }
const char* EspClass::getSdkVersion() { return kSdkVersion; }
const char* EspClass::getCoreVersion() { return kCoreVersion; }
uint32_t EspClass::getFlashChipSize() { return kFlashSize; }
uint32_t EspClass::getFlashChipSpeed() { return kFlashSpeed; }
uint32_t EspClass::getSketchSize() { return kSketchSize; }
uint32_t EspClass::getFreeSketchSpace() { return kAppPartitionSize; }

uint64_t EspClass::getEfuseMac() {
    uint64_t value = 0;
    for (int i = 5; i >= 0; --i) value = (value << 8) | kBaseMac[i];
    return value;
}

void esp_restart() { zepa::restart(); }
uint32_t esp_get_free_heap_size() { return kFreeHeap; }
int64_t esp_timer_get_time() { return static_cast<int64_t>(micros()); }

uint32_t esp_random() { return static_cast<uint32_t>(hardwareGenerator()()); }

void esp_fill_random(void* buffer, size_t length) {
    auto* bytes = static_cast<uint8_t*>(buffer);
    for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>(esp_random());
}

esp_err_t esp_efuse_mac_get_default(uint8_t* mac) { return esp_read_mac(mac, ESP_MAC_WIFI_STA); }

esp_err_t esp_read_mac(uint8_t* mac, esp_mac_type_t type) {
    if (!mac || type < ESP_MAC_WIFI_STA || type > ESP_MAC_ETH) return ESP_ERR_INVALID_ARG;
    for (int i = 0; i < 6; ++i) mac[i] = kBaseMac[i];
    mac[5] = static_cast<uint8_t>(mac[5] + type);
    return ESP_OK;
}
