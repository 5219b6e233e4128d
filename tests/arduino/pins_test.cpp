// Pins read as the unwired board reads them after each mode; writes and PWM
// duty on the backlight pin set the runtime's backlight level.
#include <gtest/gtest.h>

#include <string>

#include "Arduino.h"
#include "SPI.h"
#include "zepa.h"

namespace {

// Drives the pin, LEDC, interrupt and SPI calls and checks what a sketch would read back from
// them. Digital reads come from a table of mode, write and expected level, while the backlight
// tests change a pin or its PWM duty and then look at zepa::backlight(). Pin modes, LEDC
// attachments and the backlight level outlive a single test, so the fixture restores them around
// each backlight test. The SPI test instead keeps its state in local bus objects. The value 0xFF
// here stands for a mode that is never passed to pinMode.
constexpr uint8_t kNeverSet = 0xFF;

struct PinCase {
    const char* name;
    uint8_t pin;
    uint8_t mode;  // kNeverSet: no pinMode call
    int written;   // -1: nothing written
    int expected;
};

std::ostream& operator<<(std::ostream& out, const PinCase& c) { return out << c.name; }

class PinReadTest : public testing::TestWithParam<PinCase> {};

TEST_P(PinReadTest, ReadsTheLevelTheBoardWouldRead) {
    const PinCase& c = GetParam();
    if (c.mode != kNeverSet) pinMode(c.pin, c.mode);
    // The mode has to be set first, because a write counts only on a pin that is already an
    // OUTPUT; the rows for inputs and never-set pins expect LOW after writing HIGH.
    if (c.written >= 0) digitalWrite(c.pin, static_cast<uint8_t>(c.written));
    EXPECT_EQ(digitalRead(c.pin), c.expected);
}

// Pin state lasts for the whole program: each case sets what it reads.
INSTANTIATE_TEST_SUITE_P(
    Modes, PinReadTest,
    testing::Values(PinCase{"PulledUpInputIsHigh", 4, INPUT_PULLUP, -1, HIGH},
                    PinCase{"PulledDownInputIsLow", 5, INPUT_PULLDOWN, -1, LOW},
                    PinCase{"FloatingInputIsLow", 13, INPUT, -1, LOW},
                    PinCase{"BootKeyIsPulledUpByTheBoard", 0, INPUT, -1, HIGH},
                    PinCase{"BootKeyPulledDown", 0, INPUT_PULLDOWN, -1, LOW},
                    PinCase{"InputOnlyPinsHaveNoPullUp", 35, INPUT_PULLUP, -1, LOW},
                    PinCase{"NeverSetPinIsLow", 15, kNeverSet, -1, LOW},
                    PinCase{"OutputReadsBackHigh", 16, OUTPUT, HIGH, HIGH},
                    PinCase{"OutputReadsBackLow", 17, OUTPUT, LOW, LOW},
                    PinCase{"WriteToAnInputChangesNothing", 18, INPUT, HIGH, LOW},
                    PinCase{"WriteToANeverSetPinChangesNothing", 19, kNeverSet, HIGH, LOW},
                    PinCase{"PinsPastTheChipReadLow", 200, OUTPUT, HIGH, LOW}),
    [](const testing::TestParamInfo<PinCase>& info) { return std::string(info.param.name); });

constexpr uint8_t kBacklight28 = 21;
constexpr uint8_t kBacklight35 = 27;

class BacklightTest : public testing::Test {
protected:
    // Starts at full level, so a test that expects 255 after an ignored write does not depend on
    // the test before it.
    void SetUp() override { zepa::setBacklight(255); }
    // Selects pin 21 again after a test that moved the backlight to pin 27. Setting the pins to
    // OUTPUT also takes them back from LEDC, since a pin left attached would ignore digitalWrite
    // in the next test.
    void TearDown() override {
        zepa::board::setBacklightPin(kBacklight28);
        pinMode(kBacklight28, OUTPUT);
        pinMode(kBacklight35, OUTPUT);
    }
};

TEST_F(BacklightTest, DigitalWritesSwitchItOffAndOn) {
    pinMode(kBacklight28, OUTPUT);
    digitalWrite(kBacklight28, LOW);
    EXPECT_EQ(zepa::backlight(), 0);
    digitalWrite(kBacklight28, HIGH);
    EXPECT_EQ(zepa::backlight(), 255);
}

TEST_F(BacklightTest, OnlyTheBoardsOwnPinCounts) {
    pinMode(kBacklight35, OUTPUT);
    digitalWrite(kBacklight35, LOW);
    // Pin 27 is not yet the selected backlight pin, so the LOW just written leaves the level
    // alone. The write is repeated after setBacklightPin to show that the same call then counts.
    EXPECT_EQ(zepa::backlight(), 255);
    zepa::board::setBacklightPin(kBacklight35);
    digitalWrite(kBacklight35, LOW);
    EXPECT_EQ(zepa::backlight(), 0);
}

TEST_F(BacklightTest, PinBasedLedcScalesTheDutyByTheResolution) {
    ASSERT_TRUE(ledcAttach(kBacklight28, 5000, 8));
    ASSERT_TRUE(ledcWrite(kBacklight28, 128));
    // The duty is scaled by 255 / 2^bits and cut: 128 * 255 / 256 is 127.5, so 127. By that rule a
    // duty of 255 would give only 254, which is why the highest duty is treated separately.
    EXPECT_EQ(zepa::backlight(), 127);
    EXPECT_EQ(ledcRead(kBacklight28), 128u);
    ledcWrite(kBacklight28, 255);  // 2^bits - 1 counts as fully on
    EXPECT_EQ(zepa::backlight(), 255);
    digitalWrite(kBacklight28, LOW);  // the pin belongs to LEDC now
    EXPECT_EQ(zepa::backlight(), 255);
    EXPECT_TRUE(ledcDetach(kBacklight28));
    // Once detached, the pin has no duty to set: the write reports failure and the level keeps its
    // last value.
    EXPECT_FALSE(ledcWrite(kBacklight28, 1));
    EXPECT_EQ(zepa::backlight(), 255);
}

TEST_F(BacklightTest, ChannelBasedLedcFollowsTheChannel) {
    EXPECT_EQ(ledcSetup(3, 5000, 10), 5000u);
    ledcAttachPin(kBacklight28, 3);
    // The first argument is a channel here, but a pin after ledcAttach. With 10 bits, 512 * 255 /
    // 1024 again cuts to 127.
    ledcWrite(3, 512);
    EXPECT_EQ(zepa::backlight(), 127);
    ledcWrite(3, 0);
    EXPECT_EQ(zepa::backlight(), 0);
    pinMode(kBacklight28, OUTPUT);  // takes the pin back from LEDC
    // This is the full duty for 10 bits, so the level would jump to 255 if the channel still drove
    // the pin.
    ledcWrite(3, 1023);
    EXPECT_EQ(zepa::backlight(), 0);
    digitalWrite(kBacklight28, HIGH);
    EXPECT_EQ(zepa::backlight(), 255);
}

TEST_F(BacklightTest, AnalogWriteIsEightBitPwm) {
    analogWrite(kBacklight28, 64);
    // No pinMode or ledcAttach is needed before analogWrite; 64 * 255 / 256 is 63.75, cut to 63.
    EXPECT_EQ(zepa::backlight(), 63);
    analogWrite(kBacklight28, 255);
    EXPECT_EQ(zepa::backlight(), 255);
}

// Channels run from 0 to 15, so 16 is refused, as are a zero frequency and 21 bits of resolution.
// 80 MHz at 8 bits would need a clock 256 times as fast. ledcSetup reports failure as 0, the other
// calls as false.
TEST(LedcTest, RejectsSettingsTheHardwareCannotMake) {
    EXPECT_EQ(ledcSetup(16, 5000, 8), 0u);
    EXPECT_EQ(ledcSetup(0, 0, 8), 0u);
    EXPECT_EQ(ledcSetup(0, 5000, 21), 0u);
    EXPECT_EQ(ledcSetup(0, 80000000, 8), 0u);
    EXPECT_FALSE(ledcAttach(25, 0, 8));
    EXPECT_FALSE(ledcWrite(40, 1));
}

TEST(InterruptTest, CallsAreAcceptedAndPinsMapToThemselves) {
    attachInterrupt(digitalPinToInterrupt(4), [] {}, FALLING);
    detachInterrupt(4);
    EXPECT_EQ(digitalPinToInterrupt(39), 39);
    EXPECT_EQ(digitalPinToInterrupt(40), NOT_AN_INTERRUPT);
}

// The pins of one bus as a single value, so that a failed comparison prints all four in the order
// sck/miso/mosi/ss.
struct BusPins {
    int sck, miso, mosi, ss;
    bool operator==(const BusPins& o) const { return sck == o.sck && miso == o.miso && mosi == o.mosi && ss == o.ss; }
};

std::ostream& operator<<(std::ostream& out, const BusPins& p) {
    return out << p.sck << "/" << p.miso << "/" << p.mosi << "/" << p.ss;
}

BusPins pinsOf(const SPIClass& bus) { return {bus.sck(), bus.miso(), bus.mosi(), bus.ss()}; }

TEST(SpiTest, EachBusHasItsOwnDefaultPinsAndASecondBeginIsIgnored) {
    SPIClass vspi(VSPI);
    SPIClass hspi(HSPI);
    SPIClass fspi(FSPI);
    vspi.begin();
    hspi.begin();
    fspi.begin();
    EXPECT_EQ(pinsOf(vspi), (BusPins{18, 19, 23, 5}));
    EXPECT_EQ(pinsOf(hspi), (BusPins{14, 12, 13, 15}));
    EXPECT_EQ(pinsOf(fspi), (BusPins{14, 12, 13, 15}));
    // The bus is already running, so these pins are ignored; only after end(), which sets all four
    // to -1, does the same call take effect.
    hspi.begin(25, 39, 32, 33);
    EXPECT_EQ(pinsOf(hspi), (BusPins{14, 12, 13, 15}));
    hspi.end();
    EXPECT_EQ(pinsOf(hspi), (BusPins{-1, -1, -1, -1}));
    hspi.begin(25, 39, 32, 33);
    EXPECT_EQ(pinsOf(hspi), (BusPins{25, 39, 32, 33}));
    uint8_t data[3] = {1, 2, 3};
    hspi.transfer(data, sizeof data);
    // transfer replaces the buffer with what was received. Nothing answers on the bus, so every
    // byte becomes 0, and the OR is 0 only if all three are.
    EXPECT_EQ(data[0] | data[1] | data[2], 0);
    EXPECT_EQ(SPIClass().bus(), HSPI);
}

}  // namespace
