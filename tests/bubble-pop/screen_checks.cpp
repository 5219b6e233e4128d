/*
 * Compares the panel with what the expected game says must be on it. Bubbles are checked by
 * sampling pixels around each one, while the stray count scans the whole field for anything drawn
 * where no bubble or burst could have painted. Text is checked by drawing the expected picture on
 * the same display, counting the differences and putting the old pixels back. Bubbles can overlap
 * each other and the score bar, so samples that something else may have painted are skipped, and
 * callers can ask first whether the bar is unaffected.
 */
#include "screen_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "sketch_harness.h"
#include "tresk_board.h"
#include "zepa.h"

namespace bubble_test {
namespace {

constexpr BoardGeometry k28{320, 240, 248, {60, 85}, {106, 97}, {100, 123}};
constexpr BoardGeometry k35{480, 320, 408, {140, 125}, {186, 137}, {180, 163}};

constexpr double kPi = 3.14159265358979323846;
constexpr int16_t kBoxWidth = 200;
constexpr int16_t kBoxHeight = 70;
constexpr int16_t kDiscMargin = 2;  // an erase disc reaches one pixel beyond the ring

int32_t squaredDistance(Point a, Point b) {
    const int32_t dx = a.x - b.x;
    const int32_t dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Compares squares, so no root is needed, and a point exactly at the reach counts as within it.
bool within(Point a, Point b, int32_t reach) { return squaredDistance(a, b) <= reach * reach; }

Point pixel(int x, int y) { return {static_cast<int16_t>(x), static_cast<int16_t>(y)}; }

bool onField(Point p) {
    return p.x >= 0 && p.x < kBoard.width && p.y >= kFirstFieldRow && p.y < kBoard.height;
}

// A burst draws from the frame of its pop until it erases its rays six frames later.
bool burstDrawsAt(const Pop& pop, uint32_t tick) { return pop.tick <= tick && tick < pop.tick + kBurstFrames; }

// Bubbles that were on the panel during the frame, whatever happened to them in it.
bool onPanelDuring(const Flight& f, uint32_t tick) { return f.spawnTick <= tick && (f.endTick >= tick); }

}  // namespace

#if defined(TRESK_BOARD_35)
const BoardGeometry kBoard = k35;
#else
const BoardGeometry kBoard = k28;
#endif

// The centre is added before the cast cuts off the fraction, so opposite diagonals differ: at
// distance 3 from column 100, ray 1 lands on 102 and ray 3 on 97. Casting the offset first would
// give 98 for ray 3.
Point rayPoint(int n, float distance, Point centre) {
    const float theta = static_cast<float>(n * kPi * 0.25);
    return {static_cast<int16_t>(cosf(theta) * distance + static_cast<float>(centre.x)),
            static_cast<int16_t>(sinf(theta) * distance + static_cast<float>(centre.y))};
}

bool touchedByOthers(const ExpectedGame& game, size_t index, uint32_t tick, Point pixel) {
    const std::vector<Flight>& flights = game.flights();
    for (size_t j = 0; j < flights.size(); ++j) {
        const Flight& f = flights[j];
        if (j == index || !onPanelDuring(f, tick)) continue;
        const int32_t reach = f.values.radius + kDiscMargin;
        // The place of the previous tick counts as well, since erasing the old disc can paint
        // background over a neighbour.
        if (within(pixel, f.drawnAt(tick - 1), reach) || within(pixel, f.drawnAt(tick), reach)) return true;
    }
    for (const Pop& pop : game.pops()) {
        if (burstDrawsAt(pop, tick) && within(pixel, pop.centre, kRayReach + 1)) return true;
    }
    return false;
}

// Only the place of a pixel is judged here: inside a disc any colour passes, and the colours there
// are left to expectBubbleDrawn. The discs cover old and new positions, so bubbles that ended in
// this tick are still allowed for.
int strayPixels(const ExpectedGame& game, uint32_t tick) {
    struct Disc {
        Point centre;
        int32_t reach;
    };
    std::vector<Disc> mayBeDrawn;
    for (const Flight& f : game.flights()) {
        if (!onPanelDuring(f, tick)) continue;
        mayBeDrawn.push_back({f.drawnAt(tick - 1), f.values.radius + kDiscMargin});
        mayBeDrawn.push_back({f.drawnAt(tick), f.values.radius + kDiscMargin});
    }
    for (const Pop& pop : game.pops()) {
        if (burstDrawsAt(pop, tick)) mayBeDrawn.push_back({pop.centre, kRayReach + 1});
    }
    const uint16_t* pixels = zepa::framebuffer();
    int stray = 0;
    for (int y = kFirstFieldRow; y < kBoard.height; ++y) {
        for (int x = 0; x < kBoard.width; ++x) {
            if (pixels[y * kBoard.width + x] == kBackground) continue;
            const Point p = pixel(x, y);
            stray += std::none_of(mayBeDrawn.begin(), mayBeDrawn.end(),
                                  [&](const Disc& d) { return within(p, d.centre, d.reach); });
        }
    }
    return stray;
}

// Returns how many of the 22 sample pixels could be compared, not how many matched. A caller can
// tell from a full count that the bubble was wholly on the field and clear of the others.
int expectBubbleDrawn(const ExpectedGame& game, size_t index, uint32_t tick) {
    const Flight& f = game.flights().at(index);
    const Point c = f.drawnAt(tick);
    const int16_t r = f.values.radius;
    struct Expected {
        int dx;
        int dy;
        uint16_t colour;
    };
    std::vector<Expected> expected;
    const int axes[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (const auto& axis : axes) {
        // Walks inwards across the ring, which is two pixels thick: for radius 10, offsets 10 and
        // 9 carry the colour, while 11 and 8 are background.
        const int offsets[4] = {r + 1, r, r - 1, r - 2};
        const uint16_t colours[4] = {kBackground, f.values.colour, f.values.colour, kBackground};
        for (int k = 0; k < 4; ++k) expected.push_back({axis[0] * offsets[k], axis[1] * offsets[k], colours[k]});
    }
    const int highlightX = -(r / 3);
    const int highlightY = -(r / 3);
    // For radius 10 the highlight is centred at (-3, -3) with radius 2, so columns -5 and -1 are
    // white and -6 and 0 are background.
    const int highlightRadius = std::max(r / 5, 1);
    for (int side : {-1, 1}) {
        expected.push_back({highlightX + side * highlightRadius, highlightY, kWhite});
        expected.push_back({highlightX + side * (highlightRadius + 1), highlightY, kBackground});
    }
    expected.push_back({highlightX, highlightY, kWhite});
    expected.push_back({0, 0, kBackground});

    int checked = 0;
    for (const Expected& e : expected) {
        const Point p = pixel(c.x + e.dx, c.y + e.dy);
        if (!onField(p) || touchedByOthers(game, index, tick, p)) continue;
        // A non-fatal check is needed because gtest's ASSERT macros cannot be used in a function
        // that returns a value. It also lets the remaining samples be compared after a mismatch.
        EXPECT_EQ(zt::pixelAt(p.x, p.y), e.colour)
            << "bubble " << index << " (radius " << r << ") drawn at (" << c.x << ", " << c.y << ") at tick " << tick
            << ": pixel (" << p.x << ", " << p.y << ")";
        ++checked;
    }
    return checked;
}

// The rectangle must lie on the panel and draw must stay inside it, because only those pixels are
// restored. The text size, colour and cursor that draw sets on the display remain as it left them.
int differencesFromDrawing(int16_t x, int16_t y, int16_t w, int16_t h, const std::function<void(Arduino_GFX&)>& draw) {
    std::vector<uint16_t> shown;
    for (int row = y; row < y + h; ++row) {
        for (int column = x; column < x + w; ++column) shown.push_back(zt::pixelAt(column, row));
    }
    draw(tresk::display);
    int differences = 0;
    uint16_t* pixels = zepa::framebuffer();
    size_t k = 0;
    for (int row = y; row < y + h; ++row) {
        for (int column = x; column < x + w; ++column, ++k) {
            // Compares and restores in one pass, with k following the same row by row order in
            // which the pixels were saved.
            uint16_t& stored = pixels[row * zepa::panelWidth() + column];
            differences += stored != shown[k];
            stored = shown[k];
        }
    }
    return differences;
}

int scoreBarDifferences(uint32_t score, unsigned escaped, uint16_t missedColour) {
    return differencesFromDrawing(0, 0, kBoard.width, kBarRows, [&](Arduino_GFX& d) {
        // Clearing the bar first makes leftovers of an earlier, longer text show up as
        // differences. The separator row below is not compared.
        d.fillRect(0, 0, kBoard.width, kBarRows, kBlack);
        d.setTextSize(1);
        d.setTextColor(kWhite);
        d.setCursor(4, 3);
        d.printf("SCORE %lu", static_cast<unsigned long>(score));
        d.setTextColor(missedColour);
        d.setCursor(kBoard.missedColumn, 3);
        d.printf("MISSED %u", escaped);
    });
}

int gameOverBoxDifferences(uint32_t score) {
    return differencesFromDrawing(kBoard.box.x, kBoard.box.y, kBoxWidth, kBoxHeight, [&](Arduino_GFX& d) {
        // The fill covers the border as well, so it has to come before the outline.
        d.fillRect(kBoard.box.x, kBoard.box.y, kBoxWidth, kBoxHeight, kBlack);
        d.drawRect(kBoard.box.x, kBoard.box.y, kBoxWidth, kBoxHeight, kGameOverYellow);
        d.setTextSize(2);
        d.setTextColor(kGameOverYellow);
        d.setCursor(kBoard.title.x, kBoard.title.y);
        d.print("GAME OVER");
        d.setTextSize(1);
        d.setTextColor(kWhite);
        d.setCursor(kBoard.scoreLine.x, kBoard.scoreLine.y);
        d.printf("score %lu - tap to play", static_cast<unsigned long>(score));
    });
}

bool scoreBarUntouched(const ExpectedGame& game, uint32_t tick) {
    for (const Flight& f : game.flights()) {
        // A bubble that ended in this tick is passed over. An escaping one was last drawn close to
        // the bar, so counting it would report the bar as touched in each frame where the miss
        // count goes up.
        if (!onPanelDuring(f, tick) || f.endTick == tick) continue;
        const int16_t reach = f.values.radius + kDiscMargin;
        // With radius 10 the reach is 12, so a centre above row 26 in either frame counts as
        // touching the bar.
        if (f.drawnAt(tick - 1).y - reach < kBarRows || f.drawnAt(tick).y - reach < kBarRows) return false;
    }
    for (const Pop& pop : game.pops()) {
        if (burstDrawsAt(pop, tick) && pop.centre.y - kRayReach - 1 < kBarRows) return false;
    }
    return true;
}

}  // namespace bubble_test
