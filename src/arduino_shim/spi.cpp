// The SPI buses: pins by bus, and transfers that read zeros.
#include "SPI.h"

#include <cstring>

namespace {

struct BusPins {
    int8_t sck, miso, mosi, ss;
};

constexpr BusPins kVspiPins{18, 19, 23, 5};
// Used for every bus other than VSPI.
constexpr BusPins kOtherPins{14, 12, 13, 15};

}  // namespace

SPIClass SPI(VSPI);

bool SPIClass::begin(int8_t sck, int8_t miso, int8_t mosi, int8_t ss) {
    // A repeated begin() keeps the first pins, even if it names others; end() must come between.
    if (started_) return true;
    // Defaults apply only when all four are -1; a partial list is stored as given.
    if (sck == -1 && miso == -1 && mosi == -1 && ss == -1) {
        const BusPins& pins = bus_ == VSPI ? kVspiPins : kOtherPins;
        sck = pins.sck;
        miso = pins.miso;
        mosi = pins.mosi;
        ss = pins.ss;
    }
    sck_ = sck;
    miso_ = miso;
    mosi_ = mosi;
    ss_ = ss;
    started_ = true;
    return true;
}

void SPIClass::end() {
    started_ = false;
    sck_ = miso_ = mosi_ = ss_ = -1;
}

void SPIClass::transfer(void* data, uint32_t size) {
    // The caller's buffer is both input and output, so what was sent is replaced by the zeros
    // received.
    if (data) std::memset(data, 0, size);
}

void SPIClass::transferBytes(const uint8_t*, uint8_t* out, uint32_t size) {
    // A null out is accepted for transfers whose answer is not wanted.
    if (out) std::memset(out, 0, size);
}
