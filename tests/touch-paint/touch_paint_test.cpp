// The touch-paint sketch on the build's panel: in-process against the headless runtime, and
// as a program of its own driven by a touch script.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bmp_reader.h"
#include "glcdfont.h"
#include "process.h"
#include "sketch_harness.h"
#include "temp_dir.h"
#include "touch-paint.h"
#include "tresk_board.h"

namespace {

constexpr char kBanner[] = "ZEPA touch-paint: pick a colour, then draw\n";
constexpr uint16_t kSwatches[] = {0xFFFF, 0xF800, 0xFD20, 0xFFE0, 0x07E0, 0x07FF, 0x001F, 0xF81F};
constexpr int kWhite = 0, kRed = 1, kYellow = 3, kGreen = 4, kCyan = 5, kBlue = 6, kMagenta = 7;
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kHintGrey = 0x4208;
constexpr int kBandRows = 24;
constexpr int kBandRow = 10;  // a row inside the toolbar band

// Layout per panel: the CLEAR button's first column and label, the hint's position.
struct Board {
    int width;
    int height;
    int clearX;
    int labelX;
    int hintX;
    int hintY;
};
constexpr Board kBoards[] = {{320, 240, 268, 279, 70, 120}, {480, 320, 428, 439, 150, 160}};

const Board& board() {
    for (const Board& b : kBoards) {
        if (b.width == tresk::display.width()) {
            return b;
        }
    }
    throw std::logic_error("no layout for a panel " + std::to_string(tresk::display.width()) +
                           " wide");
}

// A filled circle of radius 3 as the panel shows it, centred on the middle character.
constexpr const char* kDisc[] = {
    "..###..",
    ".#####.",
    "#######",
    "#######",
    "#######",
    ".#####.",
    "..###..",
};

// A picture of the panel, built from the layout's numbers, to compare the panel against.
class Picture {
public:
    Picture() : width_(board().width), height_(board().height), pixels_(width_ * height_, kBlack) {}

    uint16_t at(int x, int y) const { return pixels_[y * width_ + x]; }
    void set(int x, int y, uint16_t colour) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) {
            pixels_[y * width_ + x] = colour;
        }
    }
    void fill(int x, int y, int w, int h, uint16_t colour) {
        for (int j = y; j < y + h; ++j) {
            for (int i = x; i < x + w; ++i) {
                set(i, j, colour);
            }
        }
    }
    void outline(int x, int y, int w, int h, uint16_t colour) {
        fill(x, y, w, 1, colour);
        fill(x, y + h - 1, w, 1, colour);
        fill(x, y, 1, h, colour);
        fill(x + w - 1, y, 1, h, colour);
    }
    // Glyph pixels only: the text is drawn without a background.
    void text(int x, int y, int size, uint16_t colour, const char* s) {
        for (size_t k = 0; k < std::strlen(s); ++k) {
            const uint8_t* glyph = &zepa::kGlcdFont[5 * static_cast<uint8_t>(s[k])];
            for (int column = 0; column < 5; ++column) {
                for (int row = 0; row < 8; ++row) {
                    if (glyph[column] & (1 << row)) {
                        fill(x + (6 * static_cast<int>(k) + column) * size, y + row * size, size,
                             size, colour);
                    }
                }
            }
        }
    }
    void disc(int cx, int cy, uint16_t colour) {
        for (int row = 0; row < 7; ++row) {
            for (int column = 0; column < 7; ++column) {
                if (kDisc[row][column] == '#') {
                    set(cx + column - 3, cy + row - 3, colour);
                }
            }
        }
    }

    // The panel after setup or CLEAR: black canvas, the toolbar with `brush` marked, the hint.
    static Picture cleared(uint16_t brush) {
        Picture p;
        const Board& b = board();
        for (int i = 0; i < 8; ++i) {
            p.fill(28 * i, 0, 28, kBandRows, kSwatches[i]);
            if (kSwatches[i] == brush) {
                p.outline(28 * i + 2, 2, 24, 20, kBlack);
            }
        }
        p.outline(b.clearX, 0, 52, kBandRows, 0xFFFF);
        p.text(b.labelX, 8, 1, 0xFFFF, "CLEAR");
        p.text(b.hintX, b.hintY, 2, kHintGrey, "Draw with touch");
        return p;
    }

    // Number of pixels that differ from what `shown` holds; the first one is described.
    int differences(const std::function<uint16_t(int, int)>& shown, std::string* first) const {
        int count = 0;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                if (shown(x, y) != at(x, y) && count++ == 0) {
                    *first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                             std::to_string(shown(x, y)) + ", expected " + std::to_string(at(x, y));
                }
            }
        }
        return count;
    }

private:
    int width_;
    int height_;
    std::vector<uint16_t> pixels_;
};

void expectPanel(const Picture& expected) {
    std::string first;
    EXPECT_EQ(expected.differences([](int x, int y) { return zt::pixelAt(x, y); }, &first), 0)
        << "first difference: " << first;
}

void step() { demo_touch_paint_loop(); }

// Puts the finger at (x, y) and makes sure the sketch will read that same pixel back.
void fingerAt(int16_t x, int16_t y, bool newPress) {
    if (newPress) {
        zt::pressAt(x, y);
    } else {
        zt::moveTo(x, y);
    }
    const TouchPoint p = tresk::touch.getPoint();
    ASSERT_EQ(tresk::touchToPixel(p.x, tresk::display.width()), x)
        << "x does not survive the touch round trip";
    ASSERT_EQ(tresk::touchToPixel(p.y, tresk::display.height()), y)
        << "y does not survive the touch round trip";
}

void press(int16_t x, int16_t y) {
    fingerAt(x, y, true);
    step();
}

void slide(int16_t x, int16_t y) {
    fingerAt(x, y, false);
    step();
}

void lift() {
    zt::release();
    step();
}

void tap(int16_t x, int16_t y) {
    press(x, y);
    lift();
}

// Column 22 of a swatch reads back unchanged on both panels (some columns near the left
// edge come back one less through the touch controller).
void chooseSwatch(int i) { tap(static_cast<int16_t>(28 * i + 22), kBandRow); }

class TouchPaint : public testing::Test {
protected:
    void SetUp() override {
        zt::release();
        demo_touch_paint_setup();
        step();
    }
};

TEST_F(TouchPaint, SetupPrintsTheBannerAndDrawsToolbarAndHintOnABlackPanel) {
    chooseSwatch(kYellow);
    zt::clearFramebuffer(0x1234);
    zt::CaptureStdout out;
    demo_touch_paint_setup();
    EXPECT_EQ(out.text(), kBanner);
    expectPanel(Picture::cleared(kSwatches[kYellow]));
}

TEST_F(TouchPaint, ATapOnASwatchChoosesItsColourAndMarksIt) {
    for (int i = 0; i < 8; ++i) {
        chooseSwatch(i);
        SCOPED_TRACE("swatch " + std::to_string(i));
        expectPanel(Picture::cleared(kSwatches[i]));
    }
}

// What a new press at column x of the toolbar band does.
enum class BandEffect { Choose, Nothing, Clear };
struct BandCase {
    const char* where;
    int x;  // negative: counted from the right edge of the panel
    BandEffect effect;
    int swatch;  // for Choose
};

TEST_F(TouchPaint, NewPressesAlongTheToolbarBand) {
    const BandCase kCases[] = {
        {"first column", 0, BandEffect::Choose, kWhite},
        {"first column of red", 28, BandEffect::Choose, kRed},
        {"last swatch column", 223, BandEffect::Choose, kMagenta},
        {"first gap column", 224, BandEffect::Nothing, 0},
        {"last gap column", -53, BandEffect::Nothing, 0},
        {"first CLEAR column", -52, BandEffect::Clear, 0},
        {"menu corner", -30, BandEffect::Clear, 0},
        {"last column", -1, BandEffect::Clear, 0},
    };
    for (const BandCase& c : kCases) {
        SCOPED_TRACE(c.where);
        chooseSwatch(kGreen);
        tap(150, 200);
        const int16_t x = static_cast<int16_t>(c.x >= 0 ? c.x : board().width + c.x);
        tap(x, kBandRow);

        const int chosen = c.effect == BandEffect::Choose ? c.swatch : kGreen;
        Picture expected = Picture::cleared(kSwatches[chosen]);
        if (c.effect != BandEffect::Clear) {
            expected.disc(150, 200, kSwatches[kGreen]);
        }
        expectPanel(expected);
    }
}

TEST_F(TouchPaint, OnlyANewPressChoosesAColour) {
    chooseSwatch(kWhite);
    press(28 * kRed + 22, kBandRow);
    slide(28 * kBlue + 22, kBandRow);
    lift();
    expectPanel(Picture::cleared(kSwatches[kRed]));

    // From the canvas into the band: the band sample paints nothing and chooses nothing.
    press(200, 30);
    slide(200, kBandRow);
    lift();
    Picture expected = Picture::cleared(kSwatches[kRed]);
    expected.disc(200, 30, kSwatches[kRed]);
    expectPanel(expected);
}

TEST_F(TouchPaint, ATapOnTheCanvasPaintsOneDiscOfRadiusThree) {
    chooseSwatch(kRed);
    tap(100, 100);
    Picture expected = Picture::cleared(kSwatches[kRed]);
    expected.disc(100, 100, kSwatches[kRed]);
    expectPanel(expected);
    EXPECT_EQ(zt::countColour(kSwatches[kRed], 0, kBandRows), 37);
}

// Between two samples the dots are spaced so that none is more than 2 pixels from the
// next: (100, 100) to (107, 103) takes 4 steps.
TEST_F(TouchPaint, AStrokeBetweenTwoSamplesPaintsDotsAtMostTwoPixelsApart) {
    chooseSwatch(kCyan);
    press(100, 100);
    slide(107, 103);
    lift();
    Picture expected = Picture::cleared(kSwatches[kCyan]);
    const int kCentres[][2] = {{100, 100}, {101, 100}, {103, 101}, {105, 102}, {107, 103}};
    for (const auto& c : kCentres) {
        expected.disc(c[0], c[1], kSwatches[kCyan]);
    }
    expectPanel(expected);
}

// However far the finger jumps between two samples, the stroke is a band 7 pixels wide
// without a gap.
TEST_F(TouchPaint, AFastStrokeIsAContinuousBandSevenPixelsWide) {
    chooseSwatch(kBlue);
    const uint16_t blue = kSwatches[kBlue];
    const int16_t right = static_cast<int16_t>(board().width - 40);
    const int16_t bottom = static_cast<int16_t>(board().height - 10);
    press(60, 60);
    slide(right, 60);
    slide(right, bottom);
    lift();
    // Up to where the two strokes meet.
    for (int x = 60; x <= right - 4; ++x) {
        ASSERT_EQ(zt::countColour(blue, x, 56, x + 1, 65), 7)
            << "column " << x << " of the row 60 stroke";
    }
    for (int y = 64; y <= bottom; ++y) {
        ASSERT_EQ(zt::countColour(blue, right - 4, y, right + 5, y + 1), 7)
            << "row " << y << " of the column stroke";
    }
}

TEST_F(TouchPaint, NothingIsPaintedAboveRow28) {
    chooseSwatch(kGreen);
    const uint16_t green = kSwatches[kGreen];
    // A press on rows 24 to 27 paints nothing.
    press(250, 26);
    EXPECT_EQ(zt::countColour(green, 0, kBandRows), 0);
    // Dragged down, it paints from the first interpolated row at or below 28: row 29 here.
    slide(250, 70);
    lift();
    EXPECT_EQ(zt::countColour(green, 247, kBandRows, 254, 26), 0);
    EXPECT_EQ(zt::countColour(green, 250, 26, 251, 74), 48);

    // Up into the band and back: the toolbar stays as it was, the dots stop at row 28.
    press(100, 60);
    slide(100, 26);
    slide(100, kBandRow);
    slide(180, kBandRow);
    slide(180, 80);
    lift();
    EXPECT_EQ(zt::countColour(green, 0, kBandRows, board().width, 25), 0);
    EXPECT_EQ(zt::countColour(green, 100, 25, 101, 64), 39);
    EXPECT_EQ(zt::countColour(green, 180, kBandRows, 181, 84), 58);
    const Picture toolbar = Picture::cleared(green);
    for (int y = 0; y < kBandRows; ++y) {
        for (int x = 0; x < board().width; ++x) {
            ASSERT_EQ(zt::pixelAt(x, y), toolbar.at(x, y))
                << "toolbar pixel (" << x << ", " << y << ")";
        }
    }
}

TEST_F(TouchPaint, ARestartKeepsTheChosenColour) {
    chooseSwatch(kCyan);
    tap(100, 100);
    demo_touch_paint_setup();
    expectPanel(Picture::cleared(kSwatches[kCyan]));
    tap(120, 150);
    Picture expected = Picture::cleared(kSwatches[kCyan]);
    expected.disc(120, 150, kSwatches[kCyan]);
    expectPanel(expected);
}

// The sketch as a program: it starts with white, a tap chooses red, and the strokes of the
// script are on the exit screenshot whatever the number of samples the sketch took.
TEST(TouchPaintProgram, ScriptedStrokesAreOnTheExitScreenshot) {
    zt::TempDir dir;
    zt::writeFile(dir.file("touch.txt"),
                  "# a white stroke, then red chosen and an L-shaped red stroke\n"
                  "100 down 60 60\n400 move 260 60\n600 up\n"
                  "800 down 42 10\n1000 up\n"
                  "1200 down 60 200\n1400 move 60 100\n1600 move 260 100\n1800 up\n");
    const zt::RunResult run = zt::runProgram(
        ZEPA_TOUCH_PAINT_SKETCH, {"--headless", "--input", dir.file("touch.txt"), "--exit-after",
                                  "2200", "--screenshot", dir.file("out.bmp")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, kBanner);

    std::string error;
    const std::optional<zt::BmpImage> shot = zt::readBmp(dir.file("out.bmp"), &error);
    ASSERT_TRUE(shot.has_value()) << error;
    ASSERT_EQ(shot->width, board().width);
    ASSERT_EQ(shot->height, board().height);
    const uint16_t white = kSwatches[kWhite];
    const uint16_t red = kSwatches[kRed];
    const auto inBox = [](int x, int y, int x0, int y0, int x1, int y1) {
        return x >= x0 && x <= x1 && y >= y0 && y <= y1;
    };
    // Paint only where the strokes go, and their inner parts painted whole.
    const Picture cleared = Picture::cleared(red);
    for (int y = 0; y < shot->height; ++y) {
        for (int x = 0; x < shot->width; ++x) {
            const uint16_t c = shot->rgb565(x, y);
            if (y < kBandRows) {
                ASSERT_EQ(c, cleared.at(x, y)) << "toolbar pixel (" << x << ", " << y << ")";
            } else if (inBox(x, y, 62, 57, 258, 63)) {
                ASSERT_EQ(c, white) << "white stroke pixel (" << x << ", " << y << ")";
            } else if (inBox(x, y, 62, 97, 258, 103) || inBox(x, y, 57, 102, 63, 198)) {
                ASSERT_EQ(c, red) << "red stroke pixel (" << x << ", " << y << ")";
            } else if (c != cleared.at(x, y)) {
                ASSERT_TRUE((c == white && inBox(x, y, 57, 57, 263, 63)) ||
                            (c == red && inBox(x, y, 57, 97, 263, 203)))
                    << "stray paint " << c << " at (" << x << ", " << y << ")";
            }
        }
    }
}

}  // namespace
