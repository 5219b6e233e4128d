// Any coordinates and sizes, down to the int16 extremes, stay on the panel:
// every primitive and text call is swept over a table of extreme values on a
// small panel and must paint exactly its clipped shape and nothing else.
// (Writes outside the framebuffer itself are caught by the sanitizer build.)
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "canvas.h"
#include "glcdfont.h"
#include "reference_shapes.h"
#include "sketch_harness.h"
#include "zepa.h"

namespace gfxtest {
namespace {

// A small panel keeps the sweeps fast; its edges are among the values.
constexpr int16_t kWidth = 24;
constexpr int16_t kHeight = 16;

// The values straddle both panel edges (-1 and 0, 15 and 16, 23 and 24) and serve as positions and
// as sizes alike, so zero and negative extents are covered too. The list has 12 entries, and four
// nested loops over it make 20736 cases; each value added here raises that count steeply.
const std::vector<int16_t> kCoordinates = {-32768, -32767, -25, -1, 0, 1, 15, 16, 23, 24, 32766, 32767};
// Shapes whose extreme cases loop over the whole int16 range get shorter tables.
const std::vector<int16_t> kLineEnds = {-32768, -1, 0, 23, 24, 32767};
const std::vector<int16_t> kCentres = {-32768, -25, -1, 0, 12, 23, 24, 32767};
// Radius 30 is larger than the panel's diagonal (23 by 15 steps, about 27.5), so a circle of that
// size centred on a panel pixel encloses the whole panel: its outline is invisible and its disc
// covers everything.
const std::vector<int16_t> kRadii = {-32768, -1, 0, 1, 7, 30, 32767};

// Runs one call on fresh paper and checks that exactly the expected pixels changed.
class Sweep {
public:
    // One canvas serves the whole sweep, so text size, wrap and cursor set by one case are still
    // in force in the next.
    Sweep() : canvas_(kWidth, kHeight) {}
    Arduino_GFX& gfx() { return canvas_.gfx; }

    // A mismatch is only logged and the sweep goes on, so a test reports nothing unless it ends by
    // checking verdict(). The description is a callable because building a string for each of
    // thousands of passing cases would be wasted work. Both callables run before this returns,
    // which is why the tests can capture loop variables by reference.
    void expect(const std::function<void(Arduino_GFX&)>& draw, const PixelMask& expected,
                const std::function<std::string()>& description) {
        // Without fresh paper the pixels of the previous case would count as painted by this one.
        zt::clearFramebuffer(kPaper);
        draw(canvas_.gfx);
        // Every pixel that is no longer paper counts as painted, whatever its colour. This checks
        // the shape alone, so ink and shade are equal here.
        const testing::AssertionResult same = samePixels(pixelsNotOf(kPaper), expected);
        if (!same) log_.fail(description(), same);
    }
    // Lets a test log a further check, such as the cursor position after printing, under the same
    // verdict as the pixels.
    void fail(const std::string& description, const testing::AssertionResult& why) { log_.fail(description, why); }
    testing::AssertionResult verdict() const { return log_.verdict(); }

private:
    Canvas canvas_;
    CaseLog log_;
};

// The parameters are 64 bits wide so that the sum of a position and a size cannot overflow: 32767
// + 32767 stays 65534 and is not wrapped back toward the panel.
PixelMask spanBox(int64_t x, int64_t w, int64_t y, int64_t h) {
    PixelMask mask;
    // An empty extent has no first and last pixel to give to addBox, so it leaves before a range
    // is formed. Negative extents go on to spanRange.
    if (w == 0 || h == 0) return mask;
    const Range columns = spanRange(x, w);
    const Range rows = spanRange(y, h);
    mask.addBox(columns.first, rows.first, columns.last, rows.last);
    return mask;
}

// Forms the union, so pixels shared by two parts, such as the corners of an outline, count once.
void addAll(PixelMask& into, const PixelMask& from) {
    for (int y = 0; y < from.height(); ++y) {
        for (int x = 0; x < from.width(); ++x) {
            if (from.has(x, y)) into.add(x, y);
        }
    }
}

TEST(BadInput, FillRectPaintsExactlyItsClippedRectangle) {
    Sweep sweep;
    for (const int16_t x : kCoordinates) {
        for (const int16_t y : kCoordinates) {
            for (const int16_t w : kCoordinates) {
                for (const int16_t h : kCoordinates) {
                    sweep.expect([&](Arduino_GFX& g) { g.fillRect(x, y, w, h, kInk); }, spanBox(x, w, y, h),
                                 [&] { return describe("fillRect", x, y, w, h); });
                }
            }
        }
    }
    EXPECT_TRUE(sweep.verdict());
}

TEST(BadInput, HorizontalLinesAndRectanglesStayOnTheirEdges) {
    Sweep sweep;
    for (const int16_t x : kCoordinates) {
        for (const int16_t y : kCoordinates) {
            for (const int16_t w : kCoordinates) {
                sweep.expect([&](Arduino_GFX& g) { g.drawFastHLine(x, y, w, kInk); }, spanBox(x, w, y, 1),
                             [&] { return describe("drawFastHLine", x, y, w); });
                for (const int16_t h : kCoordinates) {
                    // The far edges are computed in 16 bits, as the drawing layer defines them.
                    PixelMask outline = spanBox(x, w, y, 1);
                    // With y = -32768 and h = -32767 the sum is -65536, which wraps to row 0, so
                    // this edge is expected on the panel although y is far above it. With h = 0 it
                    // is row y - 1, and the two horizontal edges remain while the vertical ones
                    // are empty.
                    addAll(outline, spanBox(x, w, static_cast<int16_t>(y + h - 1), 1));
                    addAll(outline, spanBox(x, 1, y, h));
                    // The same wrap applies to columns: x = 32767 and w = 32767 give 65533, which
                    // becomes column -3, just left of the panel.
                    addAll(outline, spanBox(static_cast<int16_t>(x + w - 1), 1, y, h));
                    sweep.expect([&](Arduino_GFX& g) { g.drawRect(x, y, w, h, kInk); }, outline,
                                 [&] { return describe("drawRect", x, y, w, h); });
                }
            }
        }
    }
    EXPECT_TRUE(sweep.verdict());
}

// The six values for each end give 1296 lines, among them single points, where both ends coincide,
// and lines that cross the panel with both ends far outside it.
TEST(BadInput, LinesMatchTheReference) {
    Sweep sweep;
    for (const int16_t x0 : kLineEnds) {
        for (const int16_t y0 : kLineEnds) {
            for (const int16_t x1 : kLineEnds) {
                for (const int16_t y1 : kLineEnds) {
                    PixelMask expected;
                    referenceLine(expected, x0, y0, x1, y1);
                    sweep.expect([&](Arduino_GFX& g) { g.drawLine(x0, y0, x1, y1, kInk); }, expected,
                                 [&] { return describe("drawLine", x0, y0, x1, y1); });
                }
            }
        }
    }
    EXPECT_TRUE(sweep.verdict());
}

TEST(BadInput, CirclesMatchTheReference) {
    Sweep sweep;
    for (const int16_t x0 : kCentres) {
        for (const int16_t y0 : kCentres) {
            for (const int16_t r : kRadii) {
                PixelMask outline;
                referenceCircle(outline, x0, y0, r);
                // Outline and disc are compared separately, each with its own reference, because
                // expect() clears the panel before each call.
                sweep.expect([&](Arduino_GFX& g) { g.drawCircle(x0, y0, r, kInk); }, outline,
                             [&] { return describe("drawCircle", x0, y0, r); });
                PixelMask filled;
                referenceFilledCircle(filled, x0, y0, r);
                sweep.expect([&](Arduino_GFX& g) { g.fillCircle(x0, y0, r, kInk); }, filled,
                             [&] { return describe("fillCircle", x0, y0, r); });
            }
        }
    }
    EXPECT_TRUE(sweep.verdict());
}

TEST(BadInput, CircleHalvesWithExtremeStretchMatchTheReference) {
    Sweep sweep;
    for (const int16_t y0 : kCentres) {
        for (const int16_t r : {1, 5, 20, 32767}) {
            for (const int16_t delta : {-32768, -32767, -1, 0, 30, 32766, 32767}) {
                PixelMask expected;
                referenceCircleHalves(expected, 12, y0, r, 3, delta);
                sweep.expect([&](Arduino_GFX& g) { g.fillCircleHelper(12, y0, r, 3, delta, kInk); }, expected,
                             [&] { return describe("fillCircleHelper", 12, y0, r, 3, delta); });
            }
        }
    }
    EXPECT_TRUE(sweep.verdict());
}

// A radius beyond half the int16 range must neither wrap a shape around onto
// the far side of the panel nor lose spans whose length exceeds int16.
TEST(BadInput, LargeCirclesKeepTheirGeometry) {
    Canvas canvas;
    // The panel's corners are 200 pixels from this centre, so the disc covers them all. Its widest
    // span is 2 * 20000 + 1 = 40001 pixels, more than an int16 can hold.
    canvas.gfx.fillCircle(160, 120, 20000, kInk);
    EXPECT_EQ(pixelsOf(kInk).count(), 320 * 240) << "a circle of radius 20000 covers the panel";

    zt::clearFramebuffer(kPaper);
    // The rightmost column is -32768 + 32767 = -1, so nothing is visible. The leftmost is -65535,
    // which would become column 1 if it were wrapped to 16 bits; row 100 lies on the panel, so
    // such a wrap would show.
    canvas.gfx.drawCircle(-32768, 100, 32767, kInk);
    canvas.gfx.fillCircle(-32768, 100, 32767, kInk);
    EXPECT_EQ(pixelsNotOf(kPaper).count(), 0) << "circles ending at x = -1 reach into the panel";
}

TEST(BadInput, BitmapsCopyExactlyTheirVisiblePart) {
    constexpr int64_t kLargestBitmap = int64_t{1} << 20;
    const std::vector<int16_t> sizes = {-32768, -1, 0, 1, 3, 24, 25, 32767};
    Canvas canvas(kWidth, kHeight);
    CaseLog log;
    for (const int16_t w : sizes) {
        for (const int16_t h : sizes) {
            // Skips sizes such as 32767 x 32767, over a billion elements, but keeps long thin
            // ones: 32767 x 25 is 819175 elements, below the limit of 1048576.
            if (w > 0 && h > 0 && int64_t{w} * h > kLargestBitmap) continue;
            // Exactly the elements the call may read, each with its own value.
            const int64_t count = w > 0 && h > 0 ? int64_t{w} * h : 0;
            std::vector<uint16_t> bitmap(static_cast<size_t>(count));
            // Multiplying by an odd number modulo 65536 gives 65536 different values before they
            // repeat, so a copy that is off by a column or a row differs from the expected
            // picture.
            for (size_t i = 0; i < bitmap.size(); ++i) bitmap[i] = static_cast<uint16_t>(i * 40503u + 1);
            for (const int16_t x : kCoordinates) {
                for (const int16_t y : kCoordinates) {
                    zt::clearFramebuffer(kPaper);
                    canvas.gfx.draw16bitRGBBitmap(x, y, bitmap.data(), w, h);
                    std::vector<uint16_t> expected(static_cast<size_t>(kWidth) * kHeight, kPaper);
                    for (int py = 0; py < kHeight; ++py) {
                        for (int px = 0; px < kWidth; ++px) {
                            // Maps the panel pixel back to its bitmap element. At x = -1 and w =
                            // 3, panel columns 0 and 1 show bitmap columns 1 and 2.
                            const int64_t i = px - int64_t{x};
                            const int64_t j = py - int64_t{y};
                            // A zero or negative w or h rejects every pixel here, since i and j
                            // are at least 0 by then; the expected panel is then plain paper.
                            if (i < 0 || j < 0 || i >= w || j >= h) continue;
                            expected[static_cast<size_t>(py * kWidth + px)] = bitmap[static_cast<size_t>(j * w + i)];
                        }
                    }
                    // Compares colours and not just the painted shape, because a wrong source
                    // element could still paint the right pixels.
                    if (framebufferCopy() != expected) {
                        log.fail(describe("draw16bitRGBBitmap", x, y, "b", w, h), testing::AssertionFailure());
                    }
                }
            }
        }
    }
    EXPECT_TRUE(log.verdict());
}

TEST(BadInput, CharactersPaintExactlyTheirClippedCell) {
    Sweep sweep;
    const uint8_t codes[] = {'A', 219};
    for (const uint8_t size : {0, 1, 2, 255}) {
        // The size is set once and holds for all the cases below, as the sweep keeps one drawing
        // object. At 255 a cell is 1530 pixels wide, far larger than the panel.
        sweep.gfx().setTextSize(size);
        for (const int16_t x : kCoordinates) {
            for (const int16_t y : kCoordinates) {
                for (const uint8_t code : codes) {
                    // The font holds five bytes for each character, so code 'A' (65) starts at
                    // byte 325.
                    const uint8_t* glyph = &zepa::kGlcdFont[code * 5];
                    PixelMask ink;
                    referenceGlyph(ink, x, y, glyph, size, true);
                    PixelMask cell = ink;
                    // Adds the glyph's unset pixels to its set ones, so the mask becomes the whole
                    // cell.
                    referenceGlyph(cell, x, y, glyph, size, false);
                    // Equal foreground and background colours select transparent drawing, which
                    // leaves the unset pixels alone; the opaque call below needs two different
                    // colours.
                    sweep.expect([&](Arduino_GFX& g) { g.drawChar(x, y, code, kInk, kInk); }, ink,
                                 [&] { return describe("drawChar transparent", x, y, int(code), "size", int(size)); });
                    sweep.expect([&](Arduino_GFX& g) { g.drawChar(x, y, code, kInk, kShade); }, cell,
                                 [&] { return describe("drawChar opaque", x, y, int(code), "size", int(size)); });
                }
            }
        }
    }
    EXPECT_TRUE(sweep.verdict());
}

// The cursor model of character output: 16-bit arithmetic, a line feed before
// any cell that would cross the right edge when wrapping.
struct CursorModel {
    int16_t x;
    int16_t y;
    int size;
    bool wrap;

    // The row wraps in 16 bits: at size 255, y = 32766 moves on by 2040 to 34806, which becomes
    // -30730.
    void newLine() {
        x = 0;
        y = static_cast<int16_t>(y + 8 * size);
    }
    // Returns the cell's corner, or false for a character that draws nothing.
    bool put(uint8_t c, int16_t& cellX, int16_t& cellY) {
        // A carriage return neither draws nor moves the cursor; only the line feed resets x.
        if (c == '\r') return false;
        if (c == '\n') {
            newLine();
            return false;
        }
        // The sum is an int and does not wrap, so x = 32767 counts as beyond the edge. At size 1,
        // a cell at x = 18 ends exactly at 24 and stays, while one at 19 moves to the next line. A
        // cell wider than the panel is placed at x = 0 without a second check.
        if (wrap && x + 6 * size > kWidth) newLine();
        cellX = x;
        cellY = y;
        // Without wrapping the column can pass the int16 range: 32767 + 6 becomes -32763.
        x = static_cast<int16_t>(x + 6 * size);
        return true;
    }
};

TEST(BadInput, PrintingFromExtremeCursorsStaysInItsCells) {
    Sweep sweep;
    const char text[] = "Wg\r\n#\xDB\xB0 ok";
    for (const uint8_t size : {1, 3, 255}) {
        for (const bool wrap : {true, false}) {
            for (const int16_t x : kCoordinates) {
                for (const int16_t y : kCoordinates) {
                    CursorModel model{x, y, size, wrap};
                    PixelMask cells;
                    for (const char* c = text; *c; ++c) {
                        int16_t cellX = 0;
                        int16_t cellY = 0;
                        // Where char is signed, '\xDB' is negative and would index in front of the
                        // font table; as uint8_t it is 219.
                        const auto code = static_cast<uint8_t>(*c);
                        if (!model.put(code, cellX, cellY)) continue;
                        referenceGlyph(cells, cellX, cellY, &zepa::kGlcdFont[code * 5], size, true);
                        referenceGlyph(cells, cellX, cellY, &zepa::kGlcdFont[code * 5], size, false);
                    }
                    // Sets size, wrap, colours and cursor anew each time, because the previous
                    // case leaves its own values behind.
                    auto print = [&](Arduino_GFX& g) {
                        g.setTextSize(size);
                        g.setTextWrap(wrap);
                        g.setTextColor(kInk, kShade);
                        g.setCursor(x, y);
                        g.print(text);
                    };
                    auto name = [&] { return describe("print at", x, y, "size", int(size), "wrap", wrap); };
                    sweep.expect(print, cells, name);
                    const Arduino_GFX& gfx = sweep.gfx();
                    // Must follow expect(), which does the printing. It finds a wrong cursor even
                    // where all the cells lie off the panel and the pixels cannot show it.
                    if (gfx.getCursorX() != model.x || gfx.getCursorY() != model.y) {
                        sweep.fail(name(), testing::AssertionFailure()
                                               << "cursor (" << gfx.getCursorX() << ", " << gfx.getCursorY()
                                               << ") instead of (" << model.x << ", " << model.y << ")");
                    }
                }
            }
        }
    }
    EXPECT_TRUE(sweep.verdict());
}

TEST(BadInput, NullBitmapDrawsNothing) {
    Canvas canvas;
    canvas.gfx.draw16bitRGBBitmap(0, 0, nullptr, 320, 240);
    // Repeats the call with extreme position and size.
    canvas.gfx.draw16bitRGBBitmap(-32768, -32768, nullptr, 32767, 32767);
    EXPECT_EQ(pixelsNotOf(kPaper).count(), 0);
}

// Two objects of different sizes: only the one begun last matches the attached
// panel, and the other may not reach past the framebuffer with its own size.
TEST(BadInput, AnObjectLargerThanThePanelStaysInTheFramebuffer) {
    Arduino_GFX large(320, 240, "LARGE");
    large.begin();
    Canvas small(40, 30);
    large.fillScreen(kInk);
    EXPECT_EQ(pixelsOf(kInk).count(), 40 * 30);

    zt::clearFramebuffer(kPaper);
    // Only the 10 x 10 corner of this rectangle lies on the 40 x 30 panel; the line, the circle
    // and the text below also run past its edges.
    large.fillRect(30, 20, 200, 200, kInk);
    large.drawLine(0, 29, 319, 239, kInk);
    large.fillCircle(39, 29, 100, kInk);
    const std::vector<uint16_t> bitmap(320 * 240, kShade);
    // Covers the panel from its corner, so the count below must be all 1200 pixels.
    large.draw16bitRGBBitmap(0, 0, bitmap.data(), 320, 240);
    large.setCursor(36, 26);
    large.setTextSize(9);
    large.setTextColor(kInk, kShade);
    large.print("overflow");
    EXPECT_EQ(pixelsNotOf(kPaper).count(), 40 * 30);
}

TEST(BadInput, AnObjectSmallerThanThePanelPaintsOnlyItsOwnSize) {
    Arduino_GFX small(40, 30, "SMALL");
    small.begin();
    Canvas large(320, 240);
    // This object began first, so the attached panel is the 320 x 240 one. A single pixel painted
    // outside the object's own 40 x 30 area by any of the three calls raises the count above 1200.
    small.fillScreen(kInk);
    small.fillRect(-100, -100, 1000, 1000, kInk);
    small.drawLine(0, 0, 319, 239, kInk);
    EXPECT_EQ(pixelsNotOf(kPaper).count(), 40 * 30);
    // The count alone would accept the area anywhere on the panel; this ties it to the top-left
    // corner.
    EXPECT_EQ(zt::pixelAt(0, 0), kInk);
}

}  // namespace
}  // namespace gfxtest
