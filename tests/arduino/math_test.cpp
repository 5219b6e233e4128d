// map, constrain and the other helpers at their edges, as tables.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Arduino.h"

namespace {

// Checks the Arduino helpers against fixed numbers: two tables of cases drive map and constrain,
// and plain tests cover the small macros and the chip identity calls. Each table row passes
// through GetParam into one TEST_P body that makes a single call and compares the result. The rows
// are independent, so they may be reordered or extended freely. Expected values are those of
// 32-bit arithmetic, even where long is wider on the machine running the tests.
struct MapCase {
    const char* name;
    long x, inLow, inHigh, outLow, outHigh;
    long expected;
};

// GoogleTest prints a parameter through this operator; without it a failing case would be shown as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const MapCase& c) { return out << c.name; }

class MapTest : public testing::TestWithParam<MapCase> {};

TEST_P(MapTest, UsesTheBoardsIntegerArithmetic) {
    const MapCase& c = GetParam();
    EXPECT_EQ(map(c.x, c.inLow, c.inHigh, c.outLow, c.outHigh), c.expected);
}

// The result is (x - inLow) * (outHigh - outLow) / (inHigh - inLow) + outLow, with the division
// cut toward zero: 512 * 255 / 1023 gives 127, and -5 * 3 / 10 gives -1. In the wrapping case
// 10000000000 becomes 1410065408 modulo 2^32, and dividing by 100000 leaves 14100. An empty input
// range must give -1 instead of dividing by zero.
INSTANTIATE_TEST_SUITE_P(
    Edges, MapTest,
    testing::Values(MapCase{"LowEnd", 0, 0, 1023, 0, 255, 0}, MapCase{"HighEnd", 1023, 0, 1023, 0, 255, 255},
                    MapCase{"Truncates", 512, 0, 1023, 0, 255, 127}, MapCase{"NotClampedAbove", 2046, 0, 1023, 0, 255, 510},
                    MapCase{"NotClampedBelow", -10, 0, 10, 0, 100, -100},
                    MapCase{"ReversedOutput", 2, 0, 10, 100, 0, 80},
                    MapCase{"TruncatesTowardZero", -5, 0, 10, 0, 3, -1},
                    MapCase{"EmptyInputRange", 5, 3, 3, 0, 100, -1},
                    // (x - inLow) * (outHigh - outLow) overflows 32 bits on the board and wraps.
                    MapCase{"ProductWrapsAt32Bits", 100000, 0, 100000, 0, 100000, 14100},
                    MapCase{"TouchCalibration", 3800, 200, 3800, 0, 320, 320}),
    [](const testing::TestParamInfo<MapCase>& info) { return std::string(info.param.name); });

struct ConstrainCase {
    const char* name;
    long value, low, high, expected;
};

std::ostream& operator<<(std::ostream& out, const ConstrainCase& c) { return out << c.name; }

class ConstrainTest : public testing::TestWithParam<ConstrainCase> {};

TEST_P(ConstrainTest, KeepsTheValueWithinItsBounds) {
    const ConstrainCase& c = GetParam();
    EXPECT_EQ(constrain(c.value, c.low, c.high), c.expected);
}

// Both bounds belong to the range. Where long has 64 bits, LONG_MIN lies far below INT32_MIN, so
// the last row also shows that the value is compared before any narrowing.
INSTANTIATE_TEST_SUITE_P(Edges, ConstrainTest,
                         testing::Values(ConstrainCase{"Below", -1, 0, 10, 0}, ConstrainCase{"AtLow", 0, 0, 10, 0},
                                         ConstrainCase{"Inside", 5, 0, 10, 5}, ConstrainCase{"AtHigh", 10, 0, 10, 10},
                                         ConstrainCase{"Above", 11, 0, 10, 10},
                                         ConstrainCase{"Extremes", LONG_MIN, INT32_MIN, INT32_MAX, INT32_MIN}),
                         [](const testing::TestParamInfo<ConstrainCase>& info) { return std::string(info.param.name); });

TEST(HelperTest, MacrosAndFunctionsGiveTheCoresValues) {
    EXPECT_EQ(min(3, 7), 3);
    EXPECT_EQ(max(3L, 7L), 7L);
    EXPECT_EQ(abs(-4), 4);
    EXPECT_DOUBLE_EQ(round(2.5), 3.0);
    EXPECT_EQ(sq(-3), 9);
    EXPECT_DOUBLE_EQ(degrees(PI), 180.0);
    EXPECT_DOUBLE_EQ(radians(90), HALF_PI);
    EXPECT_DOUBLE_EQ(TWO_PI, 2 * PI);
    EXPECT_EQ(bit(3), 8UL);
    EXPECT_EQ(bitRead(0b1010, 1), 1);
    EXPECT_EQ(bitRead(0b1010, 2), 0);
    unsigned value = 0;
    bitSet(value, 4);
    EXPECT_EQ(value, 16u);
    // Bit 4 is still set here, so value goes from 16 to 17, and clearing bit 4 then leaves 1.
    bitWrite(value, 0, 1);
    bitClear(value, 4);
    EXPECT_EQ(value, 1u);
    EXPECT_EQ(lowByte(0x1234), 0x34);
    EXPECT_EQ(highByte(0x1234), 0x12);
    EXPECT_EQ(word(0x12, 0x34), 0x1234);
    EXPECT_EQ(sizeof(word), 4u);
    EXPECT_EQ(B101, 5);
    EXPECT_EQ(B00000101, 5);
    EXPECT_EQ(B11111111, 255);
    EXPECT_EQ(pdMS_TO_TICKS(250), 250u);
    EXPECT_EQ(portTICK_PERIOD_MS, 1u);
}

TEST(ChipTest, EspObjectAndMacAddressesAgree) {
    uint8_t station[6];
    uint8_t bluetooth[6];
    ASSERT_EQ(esp_read_mac(station, ESP_MAC_WIFI_STA), ESP_OK);
    ASSERT_EQ(esp_read_mac(bluetooth, ESP_MAC_BT), ESP_OK);
    // The cast makes the sum wrap as a byte does, so a station address ending in 0xFF would expect
    // 0x01.
    EXPECT_EQ(bluetooth[5], static_cast<uint8_t>(station[5] + 2));
    const uint64_t efuse = ESP.getEfuseMac();
    // The 64-bit value holds the address lowest byte first: station[0] is in bits 0 to 7 and
    // station[5] in bits 40 to 47.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(static_cast<uint8_t>(efuse >> (8 * i)), station[i]) << "byte " << i;
    EXPECT_STREQ(ESP.getChipModel(), "ESP32-D0WD-V3");
    EXPECT_EQ(ESP.getChipCores(), 2);
    EXPECT_GT(ESP.getFreeHeap(), 0u);
    EXPECT_LE(ESP.getFreeHeap(), ESP.getHeapSize());
}

}  // namespace
