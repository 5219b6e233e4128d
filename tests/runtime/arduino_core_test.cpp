// The Arduino core calls. This program links its own zepa::service, which only
// counts calls, and its own nanosleep (what std::this_thread::sleep_for uses
// here), which records each request before sleeping; so delay's servicing and
// slicing are checked exactly, without assumptions about the machine's speed.
#include <gtest/gtest.h>
#include <time.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "Arduino.h"
#include "SPI.h"
#include "capture_stream.h"
#include "zepa.h"

namespace {

int serviceCalls = 0;
bool recordingSleeps = false;
std::vector<int64_t> sleepsNs;

}  // namespace

namespace zepa {
void service() { ++serviceCalls; }
}  // namespace zepa

extern "C" int nanosleep(const struct timespec* request, struct timespec* remaining) {
    if (recordingSleeps) sleepsNs.push_back(int64_t{request->tv_sec} * 1000000000 + request->tv_nsec);
    const int error = clock_nanosleep(CLOCK_MONOTONIC, 0, request, remaining);
    if (error == 0) return 0;
    errno = error;
    return -1;
}

namespace {

// The generator's state at program start; seeding with it restarts the sequence.
constexpr unsigned long kInitialState = 0x9E3779B9;
constexpr int64_t kNsPerMs = 1000000;
constexpr long kLow32Zero = 1L << 32;

class DelayTest : public testing::Test {
protected:
    void SetUp() override {
        serviceCalls = 0;
        sleepsNs.clear();
        recordingSleeps = true;
    }
    void TearDown() override { recordingSleeps = false; }
};

TEST_F(DelayTest, ZeroServicesOnceAndDoesNotSleep) {
    delay(0);
    EXPECT_EQ(serviceCalls, 1);
    EXPECT_TRUE(sleepsNs.empty());
}

TEST_F(DelayTest, WaitsInSlicesOfAtMostFiveMillisecondsServicingAfterEach) {
    const unsigned long start = millis();
    delay(12);
    const unsigned long end = millis();
    recordingSleeps = false;

    EXPECT_GE(end, start + 12);
    ASSERT_FALSE(sleepsNs.empty());
    EXPECT_EQ(serviceCalls, static_cast<int>(sleepsNs.size()) + 1);
    // Only the last slice may be shorter than 5 ms: it is the rest of the wait.
    int64_t total = 0;
    for (size_t i = 0; i < sleepsNs.size(); ++i) {
        SCOPED_TRACE("slice " + std::to_string(i));
        EXPECT_EQ(sleepsNs[i] % kNsPerMs, 0);
        EXPECT_GE(sleepsNs[i], kNsPerMs);
        if (i + 1 < sleepsNs.size()) {
            EXPECT_EQ(sleepsNs[i], 5 * kNsPerMs);
        }
        EXPECT_LE(sleepsNs[i], 5 * kNsPerMs);
        total += sleepsNs[i];
    }
    EXPECT_LE(total, 12 * kNsPerMs);
    EXPECT_LE(sleepsNs.size(), 3u);
}

TEST(MillisTest, NeverDecreasesAndIsSixtyFourBits) {
    static_assert(sizeof(millis()) == 8, "millis() does not wrap at 2^32 on the host");
    unsigned long previous = millis();
    for (int i = 0; i < 100000; ++i) {
        const unsigned long now = millis();
        ASSERT_GE(now, previous);
        previous = now;
    }
}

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

// Around the 64-byte stack buffer: 62 and 63 fit with room for the NUL,
// 64 and up are formatted again on the heap.
INSTANTIATE_TEST_SUITE_P(Lengths, SerialPrintfLengthTest, testing::Values(0, 1, 62, 63, 64, 1000, 70000));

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
