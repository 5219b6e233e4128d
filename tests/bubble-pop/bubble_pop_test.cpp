// The bubble-pop sketch run in this process on the headless runtime, frame by
// frame, against the game that its rules predict.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "bubble-pop.h"
#include "expected_game.h"
#include "screen_checks.h"
#include "sketch_harness.h"
#include "tresk_board.h"
#include "zepa.h"

namespace bubble_test {
namespace {

constexpr uint32_t kPopValue = 30;
// Taps at columns from here on read back exactly on both boards; further left the conversion
// to raw touch units and back loses a pixel at some columns.
constexpr int16_t kFirstExactColumn = 50;

// The sketch's clock and finger memory last for the whole process, whichever test plays.
struct SketchMemory {
    uint32_t ticks = 0;
    bool wasTouching = false;
};
SketchMemory memory;

// Plays the sketch one frame at a time and keeps the expected game in step with it.
class Driver {
public:
    Driver() : game_(kBoard.width, kBoard.height), fingerDown_(zepa::pointer().down) {}

    void start() {
        demo_bubble_pop_setup();
        game_ = ExpectedGame(kBoard.width, kBoard.height);
    }

    // One loop call. pops: the flights that the tap of this frame is meant to pop.
    void frame(const std::vector<size_t>& pops = {}) {
        const bool tap = fingerDown_ && !memory.wasTouching;
        memory.wasTouching = fingerDown_;
        if (!pops.empty() && !tap) ADD_FAILURE() << "a pop is expected in a frame without a tap";
        if (game_.over()) {
            if (tap) game_.restart();
        } else {
            ++memory.ticks;
            game_.play(memory.ticks, pops);
        }
        demo_bubble_pop_loop();
    }

    // The finger down at a pixel, checked to come back from the touch controller unchanged.
    void press(Point p) {
        zt::pressAt(p.x, p.y);
        fingerDown_ = true;
        const TouchPoint raw = tresk::touch.getPoint();
        EXPECT_EQ(tresk::touchToPixel(raw.x, kBoard.width), p.x) << "tap column " << p.x << " does not read back";
        EXPECT_EQ(tresk::touchToPixel(raw.y, kBoard.height), p.y) << "tap row " << p.y << " does not read back";
    }

    void release() {
        zt::release();
        fingerDown_ = false;
    }

    // A tap: pressed for one frame that pops the given flights, released for the next.
    void tap(Point p, const std::vector<size_t>& pops) {
        press(p);
        frame(pops);
        release();
    }

    uint32_t tick() const { return memory.ticks; }
    uint32_t nextSpawnTick() const { return (memory.ticks / kSpawnEvery + 1) * kSpawnEvery; }
    const ExpectedGame& game() const { return game_; }
    const Flight& flight(size_t i) const { return game_.flights().at(i); }
    Point drawn(size_t i) const { return flight(i).drawnAt(memory.ticks); }

private:
    ExpectedGame game_;
    bool fingerDown_;
};

Point pixel(int x, int y) { return {static_cast<int16_t>(x), static_cast<int16_t>(y)}; }

Point offset(Point p, int dx, int dy) { return pixel(p.x + dx, p.y + dy); }

int16_t reachOf(const Flight& f) { return static_cast<int16_t>(f.values.radius + 4); }

// The test's own generator gives the values published for the Arduino core's generator.
TEST(ReferenceGenerator, GivesThePublishedValues) {
    zt::ReferenceRandom unseeded(0x9E3779B9);
    EXPECT_EQ(unseeded.between(0, 100), 73);
    EXPECT_EQ(unseeded.between(0, 100), 62);
    EXPECT_EQ(unseeded.between(0, 100), 94);
    zt::ReferenceRandom seededWithOne(1);
    EXPECT_EQ(seededWithOne.between(0, 1000), 369);
}

class BubblePop : public testing::Test {
protected:
    void SetUp() override { driver.release(); }
    void TearDown() override { driver.release(); }

    // Every bubble on the panel drawn where the rules put it, and nothing else in the field.
    void expectSceneMatches() {
        const uint32_t tick = driver.tick();
        for (size_t i : driver.game().activeAfter(tick)) expectBubbleDrawn(driver.game(), i, tick);
        EXPECT_EQ(strayPixels(driver.game(), tick), 0) << "at tick " << tick;
    }

    void playCheckedUntil(uint32_t tick) {
        while (driver.tick() < tick) {
            driver.frame();
            expectSceneMatches();
        }
    }

    // Plays, checking every frame, until the flight has been drawn for the given number of frames.
    void playCheckedUntilAged(size_t i, uint32_t frames) {
        while (driver.game().flights().size() <= i) {
            driver.frame();
            expectSceneMatches();
        }
        playCheckedUntil(driver.flight(i).spawnTick + frames - 1);
    }

    void expectRingGone(size_t i) {
        const Flight& f = driver.flight(i);
        const Point c = driver.drawn(i);
        for (int d : {int{f.values.radius}, f.values.radius - 1}) {
            for (Point p : {offset(c, d, 0), offset(c, -d, 0), offset(c, 0, d), offset(c, 0, -d)}) {
                if (p.y >= kFirstFieldRow && p.y < kBoard.height) {
                    EXPECT_EQ(zt::pixelAt(p.x, p.y), kBackground);
                }
            }
        }
    }

    Driver driver;
};

TEST_F(BubblePop, SetupBringsUpTheBoardAndDrawsAnEmptyGame) {
    tresk::touchSpi.end();
    tresk::touch.setRotation(0);
    zt::CaptureStdout serial;
    driver.start();

    EXPECT_EQ(serial.text(), "ZEPA bubble-pop: tap the bubbles\n");
    EXPECT_EQ(tresk::display.width(), kBoard.width);
    EXPECT_EQ(tresk::display.height(), kBoard.height);
    EXPECT_EQ(zepa::panelWidth(), kBoard.width);
    EXPECT_EQ(tresk::touchSpi.sck(), tresk::kTouchSck);
    EXPECT_EQ(tresk::touchSpi.miso(), tresk::kTouchMiso);
    EXPECT_EQ(tresk::touchSpi.mosi(), tresk::kTouchMosi);
    EXPECT_EQ(tresk::touchSpi.ss(), tresk::kTouchCs);
    EXPECT_EQ(tresk::touch.getRotation(), 1);
    EXPECT_EQ(scoreBarDifferences(0, 0, kMissedGrey), 0);
    EXPECT_EQ(zt::countColour(kBackground, 0, kBarRows), kBoard.width * (kBoard.height - kBarRows));

    driver.frame();
    EXPECT_EQ(zt::countColour(kSeparator, 0, kBarRows, kBoard.width, kBarRows + 1), kBoard.width);
    expectSceneMatches();
}

// Ten bubbles fill the slots one every 25 ticks; on the larger panel the eleventh spawn tick
// comes while all ten are still rising and passes without a bubble or a random number.
TEST_F(BubblePop, BubblesRiseAsTheSpawnSequenceOfSeed2026Says) {
    driver.start();
    const uint32_t first = driver.nextSpawnTick();
    std::vector<int> mostChecked;
    const auto seenWhole = [&] {
        return mostChecked.size() >= 10 &&
               std::all_of(mostChecked.begin(), mostChecked.begin() + 10, [](int n) { return n == kBubblePixelsChecked; });
    };
    const uint32_t giveUp = first + 400;
    while ((driver.game().flights().size() < 11 || !seenWhole()) && driver.tick() < giveUp) {
        driver.frame();
        mostChecked.resize(driver.game().flights().size());
        for (size_t i : driver.game().activeAfter(driver.tick())) {
            mostChecked[i] = std::max(mostChecked[i], expectBubbleDrawn(driver.game(), i, driver.tick()));
        }
        ASSERT_EQ(strayPixels(driver.game(), driver.tick()), 0) << "at tick " << driver.tick();
    }

    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(driver.flight(i).spawnTick, first + kSpawnEvery * i);
        EXPECT_EQ(mostChecked[i], kBubblePixelsChecked) << "bubble " << i << " was never seen whole";
    }
    const bool fullHouse = kBoard.width == 480;
    EXPECT_EQ(driver.flight(10).spawnTick, first + kSpawnEvery * (fullHouse ? 11 : 10));
}

// Setup seeds again and starts a new game, but the tick count and the finger memory go on:
// a finger held across the restart is no tap, even on the bubble spawned right under it.
TEST_F(BubblePop, RestartReseedsButKeepsTheClockAndTheFinger) {
    driver.start();
    if (driver.nextSpawnTick() == driver.tick() + 1) driver.frame();
    const SpawnValues firstBubble = SpawnSequence(kBoard.width).next();
    const Point underSpawn = pixel(firstBubble.column, kBoard.height - 1);
    driver.press(underSpawn);
    playCheckedUntil(driver.nextSpawnTick() + kSpawnEvery - 1);

    driver.start();
    EXPECT_EQ(zt::countColour(kBackground, 0, kBarRows), kBoard.width * (kBoard.height - kBarRows));
    driver.frame();
    ASSERT_EQ(driver.game().flights().size(), 1u);
    EXPECT_EQ(driver.flight(0).spawnTick, driver.tick()) << "the spawn keeps the running tick count";
    EXPECT_EQ(driver.flight(0).values.column, firstBubble.column);
    expectSceneMatches();
    for (int i = 0; i < 10; ++i) {
        driver.frame();
        expectSceneMatches();
    }
    EXPECT_EQ(scoreBarDifferences(0, 0, kMissedGrey), 0);
}

// Taps around the first bubble: just outside its reach nothing happens, a tap four pixels
// outside its ring pops it and scores 30 - radius.
TEST_F(BubblePop, TapPopsBubblesWithinFourPixelsOfTheRing) {
    driver.start();
    playCheckedUntilAged(0, 45);
    const Flight bubble = driver.flight(0);
    const int reach = reachOf(bubble);
    struct TapCase {
        const char* where;
        int dx;
        int dy;
        bool pops;
    };
    const TapCase kCases[] = {
        {"one pixel beyond the reach to the right", reach + 1, 0, false},
        {"one pixel beyond the reach above", 0, -(reach + 1), false},
        {"the reach to the right and one row down", reach, 1, false},
        {"exactly the reach to the left", -reach, 0, true},
    };
    for (const TapCase& c : kCases) {
        SCOPED_TRACE(c.where);
        driver.tap(offset(driver.drawn(0), c.dx, c.dy), c.pops ? std::vector<size_t>{0} : std::vector<size_t>{});
        if (c.pops) expectRingGone(0);
        expectSceneMatches();
        driver.frame();
        expectSceneMatches();
    }
    EXPECT_EQ(driver.game().score(), kPopValue - static_cast<uint32_t>(bubble.values.radius));
    EXPECT_EQ(scoreBarDifferences(driver.game().score(), 0, kMissedGrey), 0);
}

// A finger put down before the bubble arrives does not pop it as it rises through the
// finger; lifting and pressing again does.
TEST_F(BubblePop, OnlyTheFirstFrameOfAPressPops) {
    driver.start();
    const SpawnValues firstBubble = SpawnSequence(kBoard.width).next();
    const Point onItsPath = pixel(firstBubble.column, kBoard.height - 40);
    driver.press(onItsPath);
    driver.frame();
    bool passedTheFinger = false;
    while (!passedTheFinger) {
        driver.frame();
        expectSceneMatches();
        passedTheFinger = !driver.game().flights().empty() && driver.drawn(0).y < onItsPath.y;
    }
    driver.release();
    driver.frame();
    driver.tap(driver.drawn(0), {0});
    expectRingGone(0);
    EXPECT_EQ(scoreBarDifferences(kPopValue - static_cast<uint32_t>(firstBubble.radius), 0, kMissedGrey), 0);
}

// Finds two bubbles and a point that both reach while no third bubble is near it.
bool findDoubleTap(const ExpectedGame& game, uint32_t tick, Point& at, std::vector<size_t>& pair) {
    const std::vector<size_t> active = game.activeAfter(tick);
    const auto reaches = [&](size_t k, Point p, int extra) {
        const Point c = game.flights()[k].drawnAt(tick);
        const int32_t dx = p.x - c.x;
        const int32_t dy = p.y - c.y;
        const int32_t reach = reachOf(game.flights()[k]) + extra;
        return dx * dx + dy * dy <= reach * reach;
    };
    for (size_t a = 0; a < active.size(); ++a) {
        for (size_t b = a + 1; b < active.size(); ++b) {
            const Point ca = game.flights()[active[a]].drawnAt(tick);
            const Point cb = game.flights()[active[b]].drawnAt(tick);
            const Point mid = pixel((ca.x + cb.x) / 2, (ca.y + cb.y) / 2);
            if (mid.x < kFirstExactColumn || mid.y < kFirstFieldRow + 10 || mid.y >= kBoard.height) continue;
            if (!reaches(active[a], mid, 0) || !reaches(active[b], mid, 0)) continue;
            const bool alone = std::none_of(active.begin(), active.end(), [&](size_t k) {
                return k != active[a] && k != active[b] && reaches(k, mid, 2);
            });
            if (!alone) continue;
            at = mid;
            pair = {active[a], active[b]};
            return true;
        }
    }
    return false;
}

TEST_F(BubblePop, OneTapPopsEveryBubbleInReach) {
    driver.start();
    Point at{};
    std::vector<size_t> pair;
    const uint32_t giveUp = driver.tick() + 400;
    while (!findDoubleTap(driver.game(), driver.tick(), at, pair)) {
        driver.frame();
        expectSceneMatches();
        ASSERT_LT(driver.tick(), giveUp) << "no two bubbles came close enough";
    }
    driver.tap(at, pair);
    expectRingGone(pair[0]);
    expectRingGone(pair[1]);
    expectSceneMatches();
    const uint32_t points = 2 * kPopValue - static_cast<uint32_t>(driver.flight(pair[0]).values.radius) -
                            static_cast<uint32_t>(driver.flight(pair[1]).values.radius);
    EXPECT_EQ(driver.game().score(), points);
    if (scoreBarUntouched(driver.game(), driver.tick())) {
        EXPECT_EQ(scoreBarDifferences(points, 0, kMissedGrey), 0);
    }
}

// Popping every bubble soon after it appears: each pop scores 30 - radius, and every fifth
// point makes later bubbles rise 1/16 pixel per frame faster, up to 30/16.
TEST_F(BubblePop, ScoreSpeedsUpLaterBubblesUpToACap) {
    constexpr uint32_t kFramesBeforePop = 20;
    driver.start();
    uint32_t scoreAtLastSpawn = 0;
    for (size_t i = 0; i < 12; ++i) {
        playCheckedUntilAged(i, kFramesBeforePop);
        scoreAtLastSpawn = driver.game().score();
        const Point c = driver.drawn(i);
        driver.tap(pixel(c.x, std::min<int>(c.y, kBoard.height - 1)), {i});
        expectSceneMatches();
        EXPECT_EQ(scoreBarDifferences(driver.game().score(), 0, kMissedGrey), 0) << "after pop " << i;
    }
    EXPECT_GT(scoreAtLastSpawn / 5, 30u) << "the last bubble rose at the capped speed";
}

// A pop throws eight rays 45 degrees apart that grow by 3 pixels a frame in the bubble's
// colour for six frames and are erased out to 21 pixels in the seventh.
TEST_F(BubblePop, BurstRaysGrowThenVanish) {
    driver.start();
    playCheckedUntilAged(0, 40);
    const Flight bubble = driver.flight(0);
    const Point centre = driver.drawn(0);
    driver.tap(centre, {0});
    for (uint32_t age = 0; age < kBurstFrames - 1; ++age) {
        if (age > 0) driver.frame();
        for (int n = 0; n < 8; ++n) {
            const float reach = 3.0f * static_cast<float>(age + 1);
            for (float d = 0.0f; d <= reach; d += 3.0f) {
                const Point p = rayPoint(n, d, centre);
                EXPECT_EQ(zt::pixelAt(p.x, p.y), bubble.values.colour) << "ray " << n << " at " << d << ", age " << age;
            }
            const Point ahead = rayPoint(n, reach + 3.0f, centre);
            EXPECT_EQ(zt::pixelAt(ahead.x, ahead.y), kBackground) << "ray " << n << " beyond " << reach;
        }
    }
    driver.frame();
    EXPECT_EQ(zt::countColour(bubble.values.colour, centre.x - kRayReach, centre.y - kRayReach,
                              centre.x + kRayReach + 1, centre.y + kRayReach + 1),
              0);
    driver.frame();
    expectSceneMatches();
}

// A field pixel that no bubble on the panel reaches, where a tap reads back exactly.
Point awayFromBubbles(const ExpectedGame& game, uint32_t tick) {
    constexpr int16_t kStep = 8;
    for (int16_t y = kFirstFieldRow; y < kBoard.height; y = static_cast<int16_t>(y + kStep)) {
        for (int16_t x = kFirstExactColumn; x < kBoard.width; x = static_cast<int16_t>(x + kStep)) {
            const bool clear = std::none_of(game.flights().begin(), game.flights().end(), [&](const Flight& f) {
                const Point c = f.drawnAt(tick);
                const int32_t dx = x - c.x;
                const int32_t dy = y - c.y;
                const int32_t margin = reachOf(f) + kStep;
                return f.presentAt(tick) && dx * dx + dy * dy <= margin * margin;
            });
            if (clear) return {x, y};
        }
    }
    ADD_FAILURE() << "no free spot on the panel at tick " << tick;
    return {kFirstExactColumn, kFirstFieldRow};
}

// Pixels of one colour in the "MISSED n" text.
int missedTextPixels(uint16_t colour) {
    constexpr int kTextWidth = 6 * 9;
    constexpr int kTextTop = 3;
    constexpr int kTextBottom = 11;
    return zt::countColour(colour, kBoard.missedColumn, kTextTop, kBoard.missedColumn + kTextWidth, kTextBottom);
}

std::vector<uint16_t> panelPixels() {
    return std::vector<uint16_t>(zepa::framebuffer(), zepa::framebuffer() + kBoard.width * kBoard.height);
}

// Unpopped bubbles escape one after the other; the miss count turns red at seven and the tenth
// escape shows the GAME OVER box. The finger that is down then does not start a new game, a
// new press does, and the bubbles go on with the spawn sequence where it was.
TEST_F(BubblePop, TenEscapesEndTheGameUntilANewPress) {
    driver.start();
    zt::CaptureStdout serial;
    bool fingerDownAtTheEnd = false;
    while (!driver.game().over()) {
        const unsigned before = driver.game().escaped();
        driver.frame();
        if (driver.game().over()) break;
        expectSceneMatches();
        const unsigned escaped = driver.game().escaped();
        if (escaped == before) continue;
        SCOPED_TRACE(testing::Message() << escaped << " escaped");
        const bool warning = escaped >= 7;
        EXPECT_GT(missedTextPixels(warning ? kWarningRed : kMissedGrey), 0);
        EXPECT_EQ(missedTextPixels(warning ? kMissedGrey : kWarningRed), 0);
        if (scoreBarUntouched(driver.game(), driver.tick())) {
            EXPECT_EQ(scoreBarDifferences(0, escaped, warning ? kWarningRed : kMissedGrey), 0);
        }
        if (escaped == kEscapesToLose - 1) {
            driver.press(awayFromBubbles(driver.game(), driver.tick()));
            fingerDownAtTheEnd = true;
        }
    }
    ASSERT_TRUE(fingerDownAtTheEnd);
    EXPECT_EQ(driver.game().escaped(), kEscapesToLose);
    EXPECT_EQ(serial.text(), "bubble-pop: game over, score 0\n");
    EXPECT_EQ(scoreBarDifferences(0, kEscapesToLose, kWarningRed), 0);
    EXPECT_EQ(gameOverBoxDifferences(0), 0);

    const std::vector<uint16_t> frozen = panelPixels();
    for (int i = 0; i < 3; ++i) driver.frame();
    driver.release();
    for (int i = 0; i < 3; ++i) driver.frame();
    EXPECT_TRUE(panelPixels() == frozen) << "the held finger and no finger leave GAME OVER alone";
    EXPECT_EQ(serial.text(), "bubble-pop: game over, score 0\n");

    const size_t spawnsInFirstGame = driver.game().flights().size();
    driver.tap(pixel(kBoard.width / 2, kBoard.height / 2), {});
    EXPECT_FALSE(driver.game().over());
    EXPECT_EQ(scoreBarDifferences(0, 0, kMissedGrey), 0);
    EXPECT_EQ(zt::countColour(kBackground, 0, kBarRows), kBoard.width * (kBoard.height - kBarRows));
    playCheckedUntilAged(0, 30);
    SpawnSequence sequence(kBoard.width);
    for (size_t i = 0; i < spawnsInFirstGame; ++i) sequence.next();
    EXPECT_EQ(driver.flight(0).values.column, sequence.next().column) << "no new seed for a new game";
}

}  // namespace
}  // namespace bubble_test
