// The Arduino core calls. This program links its own stand-ins for the
// runtime's clock, pump and serial watch, which record what the core asks of
// them: the core's time calls are checked exactly, on a clock the test sets.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "Arduino.h"
#include "SPI.h"
#include "capture_stream.h"
#include "zepa.h"

namespace {

uint64_t clockNow = 0;
std::vector<uint64_t> waits;
int serviceCalls = 0;
std::string watched;

}  // namespace

namespace zepa {
uint64_t clockMicros() { return clockNow; }
void wait(uint64_t micros) { waits.push_back(micros); }
void service() { ++serviceCalls; }
void watchSerial(char c) { watched += c; }
}  // namespace zepa

namespace {

// The generator's state at program start; seeding with it restarts the sequence.
constexpr unsigned long kInitialState = 0x9E3779B9;
constexpr long kLow32Zero = 1L << 32;

class TimeTest : public testing::Test {
protected:
    void SetUp() override {
        clockNow = 0;
        waits.clear();
        serviceCalls = 0;
    }
};

TEST_F(TimeTest, ClockReadsAreTheRuntimeClockInMillisecondsRoundedDownAndMicroseconds) {
    static_assert(sizeof(millis()) == 8, "millis() does not wrap at 2^32 on the host");
    const std::vector<uint64_t> clocks = {0, 999, 1000, 123456789, uint64_t{1} << 40};
    for (const uint64_t now : clocks) {
        clockNow = now;
        EXPECT_EQ(millis(), now / 1000) << now;
        EXPECT_EQ(micros(), now) << now;
    }
    EXPECT_TRUE(waits.empty());
    EXPECT_EQ(serviceCalls, 0);
}

struct WaitCase {
    const char* name;
    void (*call)();
    std::vector<uint64_t> waits;
    int serviceCalls;
};

std::ostream& operator<<(std::ostream& out, const WaitCase& c) { return out << c.name; }

class WaitTest : public TimeTest, public testing::WithParamInterface<WaitCase> {};

TEST_P(WaitTest, AsksTheRuntimeToWaitInMicroseconds) {
    GetParam().call();
    EXPECT_EQ(waits, GetParam().waits);
    EXPECT_EQ(serviceCalls, GetParam().serviceCalls);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, WaitTest,
    testing::Values(WaitCase{"DelayZero", [] { delay(0); }, {0}, 0},
                    WaitCase{"Delay12", [] { delay(12); }, {12000}, 0},
                    WaitCase{"DelayLongest", [] { delay(UINT32_MAX); }, {uint64_t{UINT32_MAX} * 1000}, 0},
                    WaitCase{"DelayMicroseconds7", [] { delayMicroseconds(7); }, {7}, 0},
                    WaitCase{"DelayMicrosecondsLongest", [] { delayMicroseconds(UINT32_MAX); }, {UINT32_MAX}, 0},
                    WaitCase{"YieldIsOnePass", [] { yield(); }, {}, 1}),
    [](const testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

struct SequenceCase {
    const char* name;
    unsigned long seed;
    long (*draw)();
    std::vector<long> expected;
};

std::ostream& operator<<(std::ostream& out, const SequenceCase& c) { return out << c.name; }

class RandomSequenceTest : public testing::TestWithParam<SequenceCase> {};

TEST_P(RandomSequenceTest, FollowsTheXorshiftGeneratorFromTheSeed) {
    const SequenceCase& c = GetParam();
    randomSeed(c.seed);
    std::vector<long> drawn;
    for (size_t i = 0; i < c.expected.size(); ++i) drawn.push_back(c.draw());
    EXPECT_EQ(drawn, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, RandomSequenceTest,
    testing::Values(
        SequenceCase{"Below100FromStart", kInitialState, [] { return random(100); }, {73, 62, 94}},
        SequenceCase{"From10To20FromStart", kInitialState, [] { return random(10, 20); }, {13, 12, 14}},
        SequenceCase{"Below1000FromSeed1", 1, [] { return random(1000); }, {369}},
        // Only the low 32 bits of a seed count.
        SequenceCase{"Below1000FromSeed1WithHighBits", (7UL << 32) | 1, [] { return random(1000); }, {369}},
        // A bound or span whose low 32 bits are zero gives the generator's output itself
        // (after seed 1 the first state is 270369).
        SequenceCase{"BoundWithZeroLow32Bits", 1, [] { return random(kLow32Zero); }, {270369}},
        SequenceCase{"SpanWithZeroLow32Bits", 1, [] { return random(0, kLow32Zero); }, {270369}},
        SequenceCase{"NegativeStartSpanWithZeroLow32Bits", 1, [] { return random(-7, kLow32Zero - 7); }, {270362}}),
    [](const testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

TEST(RandomTest, SeedsWithZeroLow32BitsChangeNothing) {
    randomSeed(kInitialState);
    EXPECT_EQ(random(100), 73);
    randomSeed(0);
    EXPECT_EQ(random(100), 62);
    randomSeed(5UL << 32);
    EXPECT_EQ(random(100), 94);
}

TEST(RandomTest, EmptyRangesReturnTheirLowerEndWithoutAdvancing) {
    randomSeed(kInitialState);
    EXPECT_EQ(random(0), 0);
    EXPECT_EQ(random(-5), 0);
    EXPECT_EQ(random(5, 5), 5);
    EXPECT_EQ(random(7, 3), 7);
    EXPECT_EQ(random(LONG_MIN), 0);
    EXPECT_EQ(random(LONG_MAX, LONG_MIN), LONG_MAX);
    EXPECT_EQ(random(100), 73);
}

TEST(RandomTest, StaysWithinItsRange) {
    const std::vector<std::pair<long, long>> ranges = {
        {0, 1}, {-10, 10}, {-100, -50}, {INT32_MIN, INT32_MAX}, {0, kLow32Zero + 10}, {LONG_MIN, LONG_MAX}};
    randomSeed(12345);
    for (const auto& [low, high] : ranges) {
        for (int i = 0; i < 1000; ++i) {
            const long value = random(low, high);
            ASSERT_GE(value, low) << "random(" << low << ", " << high << ")";
            ASSERT_LT(value, high) << "random(" << low << ", " << high << ")";
        }
    }
    for (int i = 0; i < 1000; ++i) {
        const long value = random(kLow32Zero * 3);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, kLow32Zero * 3);
    }
}

TEST(PinTest, EveryPinNumberIsAcceptedWithoutTouchingOtherState) {
    // Pins above 63 must be ignored; a write past the 64 recorded levels would
    // show as a global-buffer-overflow in the sanitizer build, or in the
    // generator's state next to them here.
    randomSeed(kInitialState);
    for (int pin = 0; pin <= 255; ++pin) {
        pinMode(static_cast<uint8_t>(pin), OUTPUT);
        digitalWrite(static_cast<uint8_t>(pin), HIGH);
        digitalWrite(static_cast<uint8_t>(pin), 7);
    }
    EXPECT_EQ(random(100), 73);
}

TEST(SpiTest, TheGlobalBusIsBusThreeWithNoPinsUntilBegun) {
    EXPECT_EQ(SPI.bus(), 3);
    EXPECT_EQ(SPI.sck(), -1);
    EXPECT_EQ(SPI.miso(), -1);
    EXPECT_EQ(SPI.mosi(), -1);
    EXPECT_EQ(SPI.ss(), -1);
    SPIClass bus(2);
    bus.begin(14, 12, 13, 33);
    EXPECT_EQ(bus.bus(), 2);
    EXPECT_EQ(bus.sck(), 14);
    EXPECT_EQ(bus.miso(), 12);
    EXPECT_EQ(bus.mosi(), 13);
    EXPECT_EQ(bus.ss(), 33);
}

TEST(SerialTest, PrintlnEndsTheLineWithALineFeedAndFlushes) {
    zt::CaptureStream out(stdout);
    EXPECT_EQ(Serial.print("hi"), 2u);
    EXPECT_EQ(out.written(), "");
    EXPECT_EQ(Serial.println("hi"), 4u);
    EXPECT_EQ(out.written(), "hihi\n");
}

TEST(SerialTest, TheRuntimeWatchesWhatReachesTheOutput) {
    zt::CaptureStream out(stdout);
    watched.clear();
    Serial.printf("ok\r\n");
    const uint8_t bytes[] = {'d', '\r', 'e'};
    Serial.write(bytes, sizeof bytes);
    EXPECT_EQ(watched, "ok\nde");
}

TEST(SerialTest, CarriageReturnsAreDroppedButCounted) {
    zt::CaptureStream out(stdout);
    EXPECT_EQ(Serial.write('\r'), 1u);
    EXPECT_EQ(Serial.printf("a\r\nb\n"), 5u);
    const uint8_t bytes[] = {'c', '\r', '\r', '\n'};
    EXPECT_EQ(Serial.write(bytes, sizeof bytes), 4u);
    EXPECT_EQ(out.written(), "a\nb\nc\n");
}

class SerialPrintfLengthTest : public testing::TestWithParam<int> {};

TEST_P(SerialPrintfLengthTest, WritesTheWholeResult) {
    const int length = GetParam();
    std::string text;
    for (int i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
    zt::CaptureStream out(stdout);
    EXPECT_EQ(Serial.printf("%s\n", text.c_str()), static_cast<size_t>(length) + 1);
    EXPECT_EQ(Serial.printf("%*d\n", length, 7), static_cast<size_t>(std::max(length, 1)) + 1);
    EXPECT_EQ(out.written(), text + "\n" + std::string(std::max(length, 1) - 1, ' ') + "7\n");
}

// Around the 256-byte stack buffer: 254 and 255 fit with room for the NUL,
// 256 and up are formatted again on the heap.
INSTANTIATE_TEST_SUITE_P(Lengths, SerialPrintfLengthTest, testing::Values(0, 1, 254, 255, 256, 1000, 70000));

TEST(SerialTest, PrintfThatCannotFormatWritesNothingAndReturnsZero) {
    zt::CaptureStream out(stdout);
    // A character that the "C" locale cannot encode makes vsnprintf fail.
    EXPECT_EQ(Serial.printf("x%lsy\n", L"\u00e9"), 0u);
    EXPECT_EQ(out.text(), "");
}

// A Print that keeps what it is given and refuses the letter x.
class Recorder : public Print {
public:
    size_t write(uint8_t c) override {
        if (c == 'x') return 0;
        text += static_cast<char>(c);
        return 1;
    }
    using Print::write;
    std::string text;
};

TEST(PrintTest, WriteOfABufferAddsUpTheSingleWrites) {
    Recorder recorder;
    const uint8_t bytes[] = {'a', 'x', 'b', 'x', 'c'};
    EXPECT_EQ(recorder.write(bytes, sizeof bytes), 3u);
    EXPECT_EQ(recorder.write(bytes, 0), 0u);
    EXPECT_EQ(recorder.text, "abc");
}

TEST(PrintTest, PrintfAndPrintlnGoThroughTheVirtualWrite) {
    Recorder recorder;
    const std::string longText(600, 'q');
    EXPECT_EQ(recorder.printf("%d-%s", 42, longText.c_str()), 603u);
    EXPECT_EQ(recorder.println("ok"), 4u);
    EXPECT_EQ(recorder.text, "42-" + longText + "ok\r\n");
}

}  // namespace
