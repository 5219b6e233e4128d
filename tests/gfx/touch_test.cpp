// The touch controller's raw readings and their conversion back to pixels.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "XPT2046_Touchscreen.h"
#include "canvas.h"
#include "process.h"
#include "sketch_harness.h"
#include "temp_dir.h"
#include "zepa.h"

namespace gfxtest {
namespace {

struct Reading {
    int16_t x, y, z;
};

// Returns an AssertionResult instead of a bool, so a failure shows both triples and callers can
// stream their own context after it.
testing::AssertionResult reads(const TouchPoint& p, Reading expected) {
    if (p.x == expected.x && p.y == expected.y && p.z == expected.z) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "read (" << p.x << ", " << p.y << ", " << p.z << "), expected (" << expected.x
                                       << ", " << expected.y << ", " << expected.z << ")";
}

// Loads a touch script without servicing it, so the next controller call is
// the one that has to run the service pass that applies it.
void queueScript(const std::string& text) {
    // One folder serves every call, and each call overwrites the same file. A failed ASSERT_TRUE
    // below leaves just this helper; the calling test goes on.
    static zt::TempDir folder;
    const std::string path = folder.file("pending.txt");
    zt::writeFile(path, text);
    ASSERT_TRUE(zepa::playTouchScript(path.c_str()));
}

class Touch : public testing::Test {
protected:
    // The finger's state lives outside the fixture, since zt::pressAt takes no controller. Without
    // this release, a press would carry over into the next test.
    void TearDown() override { zt::release(); }
    // Built with one argument, so without an IRQ pin. The test that needs the pin makes its own
    // controller.
    XPT2046_Touchscreen touch{33};
};

TEST_F(Touch, PressedCornersAndCentreOfThe320x240Panel) {
    Canvas canvas(320, 240);
    struct Case {
        int16_t px, py;
        Reading raw;
    };
    // The raw values fit pixel * 4095 / (size - 1), truncated: 160 * 4095 / 319 = 2053.9 gives
    // 2053, and 120 * 4095 / 239 = 2056.1 gives 2056.
    const Case cases[] = {{0, 0, {0, 0, 2000}}, {319, 239, {4095, 4095, 2000}}, {160, 120, {2053, 2056, 2000}}};
    for (const Case& c : cases) {
        zt::pressAt(c.px, c.py);
        EXPECT_TRUE(touch.touched());
        EXPECT_TRUE(reads(touch.getPoint(), c.raw)) << "press at " << c.px << ", " << c.py;
    }
}

TEST_F(Touch, NoFingerReadsZero) {
    Canvas canvas;
    zt::release();
    EXPECT_FALSE(touch.touched());
    EXPECT_TRUE(reads(touch.getPoint(), {0, 0, 0}));
}

// A script is queued before each query because the first service pass uses up the first script.
// Without a pass of its own, getPoint would still report the press at 100, 50.
TEST_F(Touch, EachQueryServicesTheRuntimeFirst) {
    Canvas canvas;
    zt::release();
    queueScript("0 down 100 50\n");
    EXPECT_TRUE(touch.touched());
    queueScript("0 down 319 0\n");
    EXPECT_TRUE(reads(touch.getPoint(), {4095, 0, 2000}));
}

TEST_F(Touch, FingerLiftedBetweenTouchedAndGetPoint) {
    Canvas canvas;
    zt::pressAt(10, 10);
    EXPECT_TRUE(touch.touched());
    queueScript("0 up\n");
    // Pixel 10 reads 10 * 4095 / 319 = 128 across and 10 * 4095 / 239 = 171 down.
    EXPECT_TRUE(reads(touch.getPoint(), {128, 171, 0})) << "a lifted finger keeps the last position, without pressure";
    EXPECT_FALSE(touch.touched());
}

// A scale of 4095 / (size - 1) has no usable divisor here: it is 0 for size 1 and -1 for size 0.
// The position has to be zero while the pressure still reports the finger.
TEST_F(Touch, PanelsNarrowerThanTwoPixelsReadZero) {
    for (const int16_t size : {0, 1}) {
        Canvas canvas(size, size);
        zt::pressAt(0, 0);
        EXPECT_TRUE(reads(touch.getPoint(), {0, 0, 2000})) << "panel " << size;
    }
}

TEST_F(Touch, RotationIsOnlyRecorded) {
    Canvas canvas;
    EXPECT_EQ(touch.getRotation(), 1);
    // The point is off centre on both axes and the finger stays down, so a rotation applied to the
    // reading would show as a difference.
    zt::pressAt(200, 30);
    const TouchPoint before = touch.getPoint();
    touch.setRotation(2);
    EXPECT_EQ(touch.getRotation(), 2);
    const TouchPoint after = touch.getPoint();
    EXPECT_TRUE(reads(after, {before.x, before.y, before.z}));
}

// Pixel to raw reading and back, over every position of an axis: the positions
// listed come back one less, all others unchanged.
struct RoundTrip {
    int16_t size;
    // Selects the axis under test; the other coordinate is held at 0.
    bool vertical;
    std::vector<int> oneLess;
};

// Starts at 1 because position 0 comes back as 0 and so is not one of the shifted ones.
std::vector<int> upTo(int last) {
    std::vector<int> positions;
    for (int p = 1; p <= last; ++p) positions.push_back(p);
    return positions;
}

// The loss comes from truncating twice. On 320 pixels, position 1 reads 4095 / 319 = 12, and 12 *
// 320 / 4096 = 0.94 gives 0. Position 5 reads 64, and 64 * 320 / 4096 is exactly 5.
const RoundTrip kRoundTrips[] = {
    {320, false, {1, 2, 3, 4, 7, 8, 9, 13, 14, 19}},
    {240, false, upTo(7)},
    {240, true, upTo(7)},
    {480, false, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 12, 14, 16, 17, 18,
                  19, 20, 21, 23, 25, 27, 29, 32, 34, 36, 38, 40, 47, 49}},
};

TEST_F(Touch, RoundTripFromPixelToRawAndBack) {
    for (const RoundTrip& axis : kRoundTrips) {
        Canvas canvas(axis.vertical ? 320 : axis.size, axis.vertical ? axis.size : 240);
        const std::set<int> oneLess(axis.oneLess.begin(), axis.oneLess.end());
        CaseLog log;
        for (int16_t p = 0; p < axis.size; ++p) {
            zt::pressAt(axis.vertical ? 0 : p, axis.vertical ? p : 0);
            const TouchPoint raw = touch.getPoint();
            const int16_t back = tresk::touchToPixel(axis.vertical ? raw.y : raw.x, axis.size);
            // The lists hold no 0, so the expected pixel cannot become -1.
            const int expected = oneLess.count(p) ? p - 1 : p;
            // Mismatches go into the log and are judged once per axis, instead of one EXPECT per
            // pixel.
            if (back != expected) {
                log.fail("axis " + std::to_string(axis.size) + (axis.vertical ? " down" : " across") + " pixel " +
                             std::to_string(p),
                         testing::AssertionFailure() << "came back as " << back << ", expected " << expected);
            }
        }
        EXPECT_TRUE(log.verdict());
    }
}

// Touch scripts are not clamped to the panel: a finger beyond an edge must
// still read as beyond that edge, never as the opposite side.
TEST_F(Touch, FingerOffThePanelReadsAtTheNearestEdge) {
    Canvas canvas(320, 240);
    struct Case {
        int16_t px, py;
        int16_t edgeX, edgeY;
    };
    // The far positions would overflow a 16-bit reading. Pixel 3000 scales to 3000 * 4095 / 319 =
    // 38510, which wraps to -27026 and would land on the left edge; -3000 would likewise land on
    // the right.
    const Case cases[] = {{-1, -1, 0, 0},           {320, 240, 319, 239},  {-100, 500, 0, 239},
                          {3000, 120, 319, 120},    {-3000, 120, 0, 120},  {160, 3000, 160, 239},
                          {32767, 32767, 319, 239}, {-32768, -32768, 0, 0}};
    for (const Case& c : cases) {
        zt::pressAt(c.px, c.py);
        const TouchPoint raw = touch.getPoint();
        EXPECT_EQ(raw.z, 2000);
        EXPECT_EQ(tresk::touchToPixel(raw.x, 320), c.edgeX) << "finger at x " << c.px << " read " << raw.x;
        EXPECT_EQ(tresk::touchToPixel(raw.y, 240), c.edgeY) << "finger at y " << c.py << " read " << raw.y;
    }
}

TEST(TouchPoint, ComparesAllThreeValues) {
    const TS_Point a(1, 2, 3);
    EXPECT_TRUE(a == TS_Point(1, 2, 3));
    EXPECT_FALSE(a != TS_Point(1, 2, 3));
    // Each of these differs from a in exactly one value, so a comparison that skipped x, y or z
    // would fail. Both operators are checked for each.
    for (const TS_Point& other : {TS_Point(0, 2, 3), TS_Point(1, 0, 3), TS_Point(1, 2, 0)}) {
        EXPECT_TRUE(a != other);
        EXPECT_FALSE(a == other);
    }
    EXPECT_TRUE(TS_Point() == TS_Point(0, 0, 0));
    const TouchPoint same = a;  // the board definition's name for a reading
    EXPECT_TRUE(same == a);
}

TEST_F(Touch, WithoutAnIrqPinTheFlagIsAlwaysSet) {
    Canvas canvas;
    zt::release();
    EXPECT_TRUE(touch.tirqTouched());
    EXPECT_FALSE(touch.touched());
    // The sample in between found no pressure, which clears the flag on a controller with an IRQ
    // pin but not on this one.
    EXPECT_TRUE(touch.tirqTouched());
}

TEST_F(Touch, WithAnIrqPinTheFlagFollowsTheFinger) {
    Canvas canvas;
    // The second argument is the IRQ pin, which makes tirqTouched follow the finger.
    XPT2046_Touchscreen irq(33, 36);
    SPIClass bus(3);
    EXPECT_TRUE(irq.begin(bus));
    zt::release();
    EXPECT_FALSE(irq.touched());
    EXPECT_FALSE(irq.tirqTouched()) << "a sample without pressure clears the flag";
    zt::pressAt(160, 120);
    EXPECT_TRUE(irq.tirqTouched());
    EXPECT_TRUE(irq.tirqTouched() && irq.touched());
    EXPECT_TRUE(reads(irq.getPoint(), {2053, 2056, 2000}));
    zt::release();
    EXPECT_TRUE(irq.tirqTouched()) << "the flag stays set until a sample finds no pressure";
    EXPECT_FALSE(irq.touched());
    EXPECT_FALSE(irq.tirqTouched());
}

TEST_F(Touch, ReadDataGivesTheReadingWithANarrowedPressure) {
    Canvas canvas;
    EXPECT_TRUE(touch.begin());
    zt::pressAt(319, 0);
    uint16_t x = 0;
    uint16_t y = 0;
    uint8_t z = 0;
    touch.readData(&x, &y, &z);
    EXPECT_EQ(x, 4095);
    EXPECT_EQ(y, 0);
    // The pressure is cut to its low byte: 2000 is 0x7D0, so 0xD0 = 208 remains.
    EXPECT_EQ(z, 2000 & 0xFF);
    EXPECT_TRUE(touch.bufferEmpty()) << "a sample just taken";
    EXPECT_EQ(touch.bufferSize(), 1);
}

// The fixture builds a new controller for each test, so this one has taken no sample yet. Together
// with the check after readData, this shows that "empty" here goes with a recent sample, not with
// a missing one.
TEST_F(Touch, BufferIsNotEmptyBeforeTheFirstSample) {
    Canvas canvas;
    zt::release();
    EXPECT_FALSE(touch.bufferEmpty());
}

TEST(TouchToPixel, ConvertsAndClampsRawReadings) {
    struct Case {
        int16_t raw, size, pixel;
    };
    // Results fit raw * size / 4096, clamped to 0 and size - 1: 4096 on 320 pixels gives 320 and
    // is held at 319. Size 0 has no valid pixel and yields 0. In the last case the product is
    // about 2^30, far beyond 16 bits, and the quotient 262128 is held at 32766.
    const Case cases[] = {
        {4095, 320, 319},  {0, 320, 0},      {4096, 320, 319},      {-7, 320, 0},     {2048, 320, 160},
        {32767, 320, 319}, {-32768, 320, 0}, {4095, 480, 479},      {2053, 320, 160}, {2056, 240, 120},
        {4095, 1, 0},      {100, 0, 0},      {32767, 32767, 32766},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tresk::touchToPixel(c.raw, c.size), c.pixel) << "touchToPixel(" << c.raw << ", " << c.size << ")";
    }
}

}  // namespace
}  // namespace gfxtest
