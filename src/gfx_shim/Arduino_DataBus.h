// Display buses and the library's pin conventions. A bus here only remembers
// the pins and clock it was given: the drawing lands in the runtime's
// framebuffer without any bus traffic.
#pragma once
#include <cstdint>

#include "SPI.h"

#define GFX_NOT_DEFINED -1
// Special `begin` speeds: skip beginning the canvas's output, the bus, or the bus's own SPI object.
#define GFX_SKIP_OUTPUT_BEGIN -2
#define GFX_SKIP_DATABUS_BEGIN -3
#define GFX_SKIP_DATABUS_UNDERLAYING_BEGIN -4

// Default pins of a plain ESP32 board (not the TRESK wiring, which sketches pass explicitly).
#define DF_GFX_SCK 18
#define DF_GFX_MOSI 23
#define DF_GFX_MISO GFX_NOT_DEFINED
#define DF_GFX_CS 5
#define DF_GFX_DC 27
#define DF_GFX_RST 33
#define DF_GFX_BL 22

class Arduino_DataBus {
public:
    virtual ~Arduino_DataBus() = default;
    // GFX_NOT_DEFINED means the platform's default clock (40 MHz on the ESP32).
    virtual bool begin(int32_t speed = GFX_NOT_DEFINED, int8_t dataMode = GFX_NOT_DEFINED);
    int32_t speed() const { return speed_; }
    bool begun() const { return begun_; }

private:
    int32_t speed_ = 0;
    bool begun_ = false;
};

// The pins of a four-wire SPI display bus.
struct GFX_SPI_Pins {
    int8_t dc;
    int8_t cs;
    int8_t sck;
    int8_t mosi;
    int8_t miso;
};

class Arduino_HWSPI : public Arduino_DataBus {
public:
    explicit Arduino_HWSPI(int8_t dc, int8_t cs = GFX_NOT_DEFINED, int8_t sck = GFX_NOT_DEFINED,
                           int8_t mosi = GFX_NOT_DEFINED, int8_t miso = GFX_NOT_DEFINED, SPIClass* spi = &SPI,
                           bool is_shared_interface = true)
        : pins_{dc, cs, sck, mosi, miso}, spi_(spi), shared_(is_shared_interface) {}
    const GFX_SPI_Pins& pins() const { return pins_; }
    SPIClass* spi() const { return spi_; }
    bool shared() const { return shared_; }

private:
    GFX_SPI_Pins pins_;
    SPIClass* spi_;
    bool shared_;
};

class Arduino_ESP32SPI : public Arduino_DataBus {
public:
    static constexpr uint8_t kDefaultSpiNumber = 3;  // VSPI on the original ESP32

    explicit Arduino_ESP32SPI(int8_t dc = GFX_NOT_DEFINED, int8_t cs = GFX_NOT_DEFINED, int8_t sck = GFX_NOT_DEFINED,
                              int8_t mosi = GFX_NOT_DEFINED, int8_t miso = GFX_NOT_DEFINED,
                              uint8_t spi_num = kDefaultSpiNumber, bool is_shared_interface = true)
        : pins_{dc, cs, sck, mosi, miso}, spiNumber_(spi_num), shared_(is_shared_interface) {}
    const GFX_SPI_Pins& pins() const { return pins_; }
    uint8_t spiNumber() const { return spiNumber_; }
    bool shared() const { return shared_; }

private:
    GFX_SPI_Pins pins_;
    uint8_t spiNumber_;
    bool shared_;
};
