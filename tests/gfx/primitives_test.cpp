// Span fills, rectangles, lines, circles and bitmaps on a 320x240 panel,
// checked pixel by pixel against the framebuffer.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "panel_spy.h"
#include "sketch_harness.h"
#include "zepa.h"

namespace gfxtest {
namespace {

// Both corners belong to the box, so a single pixel has equal corners.
struct Box {
    int x0, y0, x1, y1;  // inclusive corners
};

// One drawing call with the pixels it must change. The same table drives three tests: exact
// pixels, dirty marks and drawing before begin(), so a new row has to hold in all of them.
struct Example {
    // Also becomes the test's name once spaces and signs are removed, so names must still differ
    // after that.
    const char* name;
    std::function<void(Arduino_GFX&)> draw;
    // Boxes may overlap, as the corners of the drawRect outline do, since a mask holds each pixel
    // once. An empty list means that nothing may change.
    std::vector<Box> painted;
};

// Each example draws in kInk on fresh paper; exactly the listed boxes change.
const std::vector<Example> kExamples = {
    {"fillRect negative width extends left",
     [](Arduino_GFX& g) { g.fillRect(10, 10, -3, 2, kInk); },
     {{8, 10, 10, 11}}},
    {"fillRect negative height extends up", [](Arduino_GFX& g) { g.fillRect(10, 10, 2, -3, kInk); }, {{10, 8, 11, 10}}},
    {"fillRect clipped at the top left", [](Arduino_GFX& g) { g.fillRect(-5, -5, 10, 10, kInk); }, {{0, 0, 4, 4}}},
    {"fillRect clipped at the bottom right",
     [](Arduino_GFX& g) { g.fillRect(315, 236, 10, 10, kInk); },
     {{315, 236, 319, 239}}},
    {"fillRect right of the panel", [](Arduino_GFX& g) { g.fillRect(320, 0, 5, 5, kInk); }, {}},
    {"fillRect below the panel", [](Arduino_GFX& g) { g.fillRect(0, 240, 5, 5, kInk); }, {}},
    {"fillRect zero width", [](Arduino_GFX& g) { g.fillRect(10, 10, 0, 5, kInk); }, {}},
    {"fillRect zero height", [](Arduino_GFX& g) { g.fillRect(10, 10, 5, 0, kInk); }, {}},
    {"fillScreen", [](Arduino_GFX& g) { g.fillScreen(kInk); }, {{0, 0, 319, 239}}},
    {"drawFastHLine above the panel", [](Arduino_GFX& g) { g.drawFastHLine(0, -1, 10, kInk); }, {}},
    {"drawFastHLine below the panel", [](Arduino_GFX& g) { g.drawFastHLine(0, 240, 10, kInk); }, {}},
    {"drawFastHLine bottom row", [](Arduino_GFX& g) { g.drawFastHLine(0, 239, 10, kInk); }, {{0, 239, 9, 239}}},
    {"drawFastHLine negative width", [](Arduino_GFX& g) { g.drawFastHLine(5, 3, -4, kInk); }, {{2, 3, 5, 3}}},
    {"drawRect 1x1", [](Arduino_GFX& g) { g.drawRect(7, 9, 1, 1, kInk); }, {{7, 9, 7, 9}}},
    {"drawRect zero width paints columns x and x-1",
     [](Arduino_GFX& g) { g.drawRect(20, 30, 0, 5, kInk); },
     {{19, 30, 20, 34}}},
    {"drawRect zero height paints rows y and y-1",
     [](Arduino_GFX& g) { g.drawRect(20, 30, 5, 0, kInk); },
     {{20, 29, 24, 30}}},
    {"drawRect outline",
     [](Arduino_GFX& g) { g.drawRect(10, 10, 4, 3, kInk); },
     {{10, 10, 13, 10}, {10, 12, 13, 12}, {10, 10, 10, 12}, {13, 10, 13, 12}}},
    {"drawRect partly off the panel",
     [](Arduino_GFX& g) { g.drawRect(-2, 5, 4, 3, kInk); },
     {{0, 5, 1, 5}, {0, 7, 1, 7}, {1, 5, 1, 7}}},
    {"drawLine diagonal tie runs along x",
     [](Arduino_GFX& g) { g.drawLine(0, 0, 3, 3, kInk); },
     {{0, 0, 0, 0}, {1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}}},
    {"drawLine right to left", [](Arduino_GFX& g) { g.drawLine(3, 0, 0, 0, kInk); }, {{0, 0, 3, 0}}},
    {"drawLine left to right", [](Arduino_GFX& g) { g.drawLine(0, 0, 3, 0, kInk); }, {{0, 0, 3, 0}}},
    {"drawLine from off the panel", [](Arduino_GFX& g) { g.drawLine(-10, 5, 10, 5, kInk); }, {{0, 5, 10, 5}}},
    {"drawLine single point", [](Arduino_GFX& g) { g.drawLine(5, 6, 5, 6, kInk); }, {{5, 6, 5, 6}}},
    {"drawLine vertical", [](Arduino_GFX& g) { g.drawLine(4, 9, 4, 2, kInk); }, {{4, 2, 4, 9}}},
    {"drawCircle radius 0", [](Arduino_GFX& g) { g.drawCircle(50, 60, 0, kInk); }, {{50, 60, 50, 60}}},
    {"fillCircle radius 0", [](Arduino_GFX& g) { g.fillCircle(50, 60, 0, kInk); }, {{50, 60, 50, 60}}},
    {"fillCircle radius 2",
     [](Arduino_GFX& g) { g.fillCircle(10, 10, 2, kInk); },
     {{9, 8, 11, 12}, {8, 9, 8, 11}, {12, 9, 12, 11}}},
};

class ExampleTest : public testing::TestWithParam<Example> {};

// The first check finds pixels in the wrong place; the second finds pixels in the right place with
// a colour other than ink.
TEST_P(ExampleTest, PaintsExactlyTheListedPixels) {
    Canvas canvas;
    GetParam().draw(canvas.gfx);
    PixelMask expected;
    for (const Box& b : GetParam().painted) expected.addBox(b.x0, b.y0, b.x1, b.y1);
    EXPECT_TRUE(samePixels(pixelsNotOf(kPaper), expected));
    EXPECT_EQ(pixelsOf(kInk).count(), expected.count()) << "a changed pixel is not the drawing colour";
}

INSTANTIATE_TEST_SUITE_P(Primitives, ExampleTest, testing::ValuesIn(kExamples),
                         [](const testing::TestParamInfo<Example>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "drawRect 1x1" turns into "drawRect1x1".
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c) {
                                 // The cast is needed because isalnum() is undefined for negative
                                 // char values.
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });

// Checks both directions: a call that changes pixels must mark, and one that changes none, such as
// a fill of zero width, must not.
TEST(Primitives, DirtyIsMarkedOnlyWhenPixelsChange) {
    Canvas canvas;
    for (const Example& example : kExamples) {
        spy::reset();
        // One canvas serves all the examples, so each is judged against the picture just before
        // it.
        const std::vector<uint16_t> before = framebufferCopy();
        example.draw(canvas.gfx);
        const bool changed = framebufferCopy() != before;
        EXPECT_EQ(spy::dirtyMarks() > 0, changed) << example.name;
        // Fresh paper for the next example; otherwise ink over old ink would count as no change.
        // The reset at the top of the loop then drops any mark made by this clearing.
        zt::clearFramebuffer(kPaper);
    }
}

// The mark is made per call and not per row: fillScreen covers 240 rows, and the second fill is
// clipped to 320x100, yet each gives one mark.
TEST(Primitives, SpanFillMarksDirtyOnce) {
    Canvas canvas;
    spy::reset();
    canvas.gfx.fillScreen(kInk);
    EXPECT_EQ(spy::dirtyMarks(), 1);
    spy::reset();
    canvas.gfx.fillRect(-100, 20, 500, 100, kInk);
    EXPECT_EQ(spy::dirtyMarks(), 1);
}

TEST(Primitives, BitmapCopiesOnlyTheVisibleValues) {
    Canvas canvas;
    const uint16_t bitmap[] = {0x1111, 0x2222, 0x3333, 0x4444};
    // With x at -2 the first two values fall left of the panel, so column 0 must show element 2.
    // Clipping has to move the source start as well as the target.
    canvas.gfx.draw16bitRGBBitmap(-2, 0, bitmap, 4, 1);
    EXPECT_EQ(zt::pixelAt(0, 0), bitmap[2]);
    EXPECT_EQ(zt::pixelAt(1, 0), bitmap[3]);
    EXPECT_EQ(pixelsNotOf(kPaper).count(), 2);
}

TEST(Primitives, BitmapRowsAreWidthApartAndCopiedUnchanged) {
    Canvas canvas;
    const uint16_t bitmap[] = {0x0000, 0xFFFF, 0xF800, 0x001F, 0x07E0, kPaper};
    // Only two of the three columns fit. The second row must still start at element 3, because the
    // step between rows is the bitmap's width and not the visible width.
    canvas.gfx.draw16bitRGBBitmap(318, 238, bitmap, 3, 2);
    EXPECT_EQ(zt::pixelAt(318, 238), bitmap[0]);
    EXPECT_EQ(zt::pixelAt(319, 238), bitmap[1]);
    EXPECT_EQ(zt::pixelAt(318, 239), bitmap[3]);
    EXPECT_EQ(zt::pixelAt(319, 239), bitmap[4]);
    // Elements 2 and 5 fall off the right edge, which leaves four changed pixels.
    EXPECT_EQ(pixelsNotOf(kPaper).count(), 4);
}

// A negative width or height draws nothing here, unlike in fillRect, where it extends the shape
// left or up. The null bitmap has a valid size, so the pointer needs its own check.
TEST(Primitives, BitmapWithoutRowsOrColumnsOrPixelsDrawsNothing) {
    Canvas canvas;
    const uint16_t bitmap[] = {kInk, kInk, kInk, kInk};
    spy::reset();
    canvas.gfx.draw16bitRGBBitmap(0, 0, nullptr, 2, 2);
    canvas.gfx.draw16bitRGBBitmap(0, 0, bitmap, 0, 2);
    canvas.gfx.draw16bitRGBBitmap(0, 0, bitmap, -2, 2);
    canvas.gfx.draw16bitRGBBitmap(0, 0, bitmap, 2, 0);
    canvas.gfx.draw16bitRGBBitmap(0, 0, bitmap, 2, -2);
    EXPECT_EQ(pixelsNotOf(kPaper).count(), 0);
    EXPECT_EQ(spy::dirtyMarks(), 0);
}

TEST(Primitives, DrawingBeforeBeginChangesNothing) {
    Canvas attached;  // a framebuffer exists, so a stray write would show
    // This object is not begun. The framebuffer it might write to belongs to the canvas above and
    // has the same size.
    Arduino_GFX idle(320, 240, "IDLE");
    const uint16_t bitmap[] = {kInk, kInk, kInk, kInk};
    spy::reset();
    for (const Example& example : kExamples) example.draw(idle);
    idle.draw16bitRGBBitmap(0, 0, bitmap, 2, 2);
    idle.fillCircleHelper(50, 50, 10, 3, 4, kInk);
    idle.drawChar(0, 0, 'A', kInk, 0);
    EXPECT_EQ(pixelsNotOf(kPaper).count(), 0);
    EXPECT_EQ(spy::dirtyMarks(), 0);
    // Drawing must not begin the panel by itself either.
    EXPECT_TRUE(spy::attaches().empty());
}

// Odd rotations exchange width and height, and only the low two bits of the argument count: 5 is
// kept as 1 and 255 as 3.
TEST(Rotation, SwapsOnlyTheSize) {
    Arduino_GFX gfx(240, 320, "ROT");
    struct Case {
        uint8_t rotation;
        // What getRotation() must return after the call.
        uint8_t stored;
        int16_t width;
        int16_t height;
    };
    const Case cases[] = {{1, 1, 320, 240}, {2, 2, 240, 320}, {3, 3, 320, 240},
                          {0, 0, 240, 320}, {5, 1, 320, 240}, {255, 3, 320, 240}};
    spy::reset();
    // One object goes through all the cases, so the size has to come from the original 240x320
    // each time. Going from 5 to 255 stays at 320x240; code that swapped the current size would
    // turn it back.
    for (const Case& c : cases) {
        gfx.setRotation(c.rotation);
        // The cast makes a failure print a number, since a uint8_t streams as a character.
        EXPECT_EQ(gfx.getRotation(), c.stored) << int(c.rotation);
        EXPECT_EQ(gfx.width(), c.width) << int(c.rotation);
        EXPECT_EQ(gfx.height(), c.height) << int(c.rotation);
    }
    EXPECT_TRUE(spy::attaches().empty()) << "rotation before begin attached the panel";
}

// A rotation set before begin() is only remembered; begin() then makes the single attachment with
// the size already swapped.
TEST(Rotation, BeginAttachesTheRotatedSize) {
    Arduino_GFX gfx(240, 320, "ROT");
    gfx.setRotation(1);
    spy::reset();
    EXPECT_TRUE(gfx.begin());
    ASSERT_EQ(spy::attaches().size(), 1u);
    EXPECT_EQ(spy::attaches()[0].name, "ROT");
    EXPECT_EQ(zepa::panelWidth(), 320);
    EXPECT_EQ(zepa::panelHeight(), 240);
}

TEST(Rotation, AfterBeginReattachesAndAChangedSizeStartsBlack) {
    Canvas canvas(240, 320);
    Arduino_GFX& gfx = canvas.gfx;
    gfx.fillRect(0, 0, 5, 5, kInk);

    gfx.setRotation(3);  // 320x240: a new framebuffer
    EXPECT_EQ(zepa::panelWidth(), 320);
    EXPECT_EQ(zepa::panelHeight(), 240);
    // The 5x5 square drawn before must be gone too, since the size changed.
    EXPECT_EQ(pixelsNotOf(0x0000).count(), 0);

    // Column 319 exists only in the 320-wide layout, so this pixel shows that the second rotation
    // kept the buffer as it was.
    gfx.fillRect(319, 0, 1, 1, kInk);
    gfx.setRotation(1);  // same size: the pixels stay
    EXPECT_EQ(zt::pixelAt(319, 0), kInk);

    gfx.setRotation(2);  // 240x320 again, nothing mirrored: (x, y) is element y * 240 + x
    EXPECT_EQ(pixelsNotOf(0x0000).count(), 0);
    gfx.fillRect(0, 0, 1, 1, kInk);
    gfx.fillRect(1, 2, 1, 1, kShade);
    // Reading the raw buffer rules out a hidden half turn: a mirrored (0, 0) would be the last
    // element, 76799. The shade at (1, 2) belongs at element 481.
    EXPECT_EQ(zepa::framebuffer()[0], kInk);
    EXPECT_EQ(zepa::framebuffer()[2 * 240 + 1], kShade);
}

// A repeated begin() attaches once more, but with the same size the picture has to survive.
TEST(Rotation, CallingBeginAgainKeepsAnUnchangedPanel) {
    Canvas canvas;
    canvas.gfx.fillRect(3, 4, 1, 1, kInk);
    spy::reset();
    EXPECT_TRUE(canvas.gfx.begin(40000000));
    EXPECT_EQ(spy::attaches().size(), 1u);
    EXPECT_EQ(zt::pixelAt(3, 4), kInk);
}

}  // namespace
}  // namespace gfxtest
