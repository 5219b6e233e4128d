// Buses and panels as sketches construct them, the library's default objects,
// pixel streaming, the canvas, colour names, the panel state the window shows,
// and the single hook that hears how many pixels each call stored.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "canvas.h"
#include "panel_spy.h"
#include "zepa_state.h"

namespace gfxtest {
namespace {

// The three skip values go through the same begin() parameter as a real bus speed, as the tests
// below show, so they have to stay negative to be told apart from one.
TEST(Construction, PinMacrosOfAPlainEsp32) {
    EXPECT_EQ(GFX_NOT_DEFINED, -1);
    EXPECT_EQ(GFX_SKIP_OUTPUT_BEGIN, -2);
    EXPECT_EQ(GFX_SKIP_DATABUS_BEGIN, -3);
    EXPECT_EQ(GFX_SKIP_DATABUS_UNDERLAYING_BEGIN, -4);
    // The two arrays run in parallel, so a failure at "pin 2" means DF_GFX_MISO, whose -1 is the
    // same value as GFX_NOT_DEFINED. A pin added to one array needs its value at the same index in
    // the other.
    const int pins[] = {DF_GFX_SCK, DF_GFX_MOSI, DF_GFX_MISO, DF_GFX_CS, DF_GFX_DC, DF_GFX_RST, DF_GFX_BL};
    const int expected[] = {18, 23, -1, 5, 27, 33, 22};
    for (size_t i = 0; i < std::size(pins); ++i) EXPECT_EQ(pins[i], expected[i]) << "pin " << i;
}

TEST(Construction, BusesKeepTheirPins) {
    const Arduino_ESP32SPI esp(2, 15, 14, 13, 12);
    EXPECT_EQ(esp.pins().dc, 2);
    EXPECT_EQ(esp.pins().cs, 15);
    EXPECT_EQ(esp.pins().sck, 14);
    EXPECT_EQ(esp.pins().mosi, 13);
    EXPECT_EQ(esp.pins().miso, 12);
    // No bus number was given above, so this 3 is the constructor's default.
    EXPECT_EQ(esp.spiNumber(), 3);
    const Arduino_HWSPI hw(2);
    // Only the first argument is given, so the chip select falls back to undefined and the bus
    // uses the global SPI object, compared here by address.
    EXPECT_EQ(hw.pins().cs, GFX_NOT_DEFINED);
    EXPECT_EQ(hw.spi(), &SPI);
    EXPECT_TRUE(hw.shared());
}

// One row of the table below. The panel is built by a function, not stored ready-made, because
// each run needs a fresh panel on a bus that exists only inside the loop.
struct PanelCase {
    const char* what;
    std::function<Arduino_GFX*(Arduino_DataBus*)> make;
    const char* name;
    // Width and height are those after rotation: a 240x320 ILI9341 at rotation 3 is listed as
    // 320x240.
    int16_t width;
    int16_t height;
    uint8_t rotation;
};

// The last row passes its own size of 240x280, which rotation 1 turns into 280x240.
const PanelCase kPanels[] = {
    {"ILI9341 rotation 0", [](Arduino_DataBus* b) { return new Arduino_ILI9341(b); }, "ILI9341", 240, 320, 0},
    {"ILI9341 rotation 3", [](Arduino_DataBus* b) { return new Arduino_ILI9341(b, GFX_NOT_DEFINED, 3); }, "ILI9341",
     320, 240, 3},
    {"ST7796 rotation 1", [](Arduino_DataBus* b) { return new Arduino_ST7796(b, 4, 1, true); }, "ST7796", 480, 320, 1},
    {"ST7796 rotation 2", [](Arduino_DataBus* b) { return new Arduino_ST7796(b, -1, 2); }, "ST7796", 320, 480, 2},
    {"ILI9341 of its own size",
     [](Arduino_DataBus* b) { return new Arduino_ILI9341(b, GFX_NOT_DEFINED, 1, false, 240, 280, 0, 20, 0, 20); },
     "ILI9341", 280, 240, 1},
};

TEST(Construction, APanelMadeWithNewIsShownAtItsSizeAndRotation) {
    for (const PanelCase& c : kPanels) {
        // The bus is declared before the panel so that it is destroyed after it; the panel holds a
        // plain pointer to the bus.
        std::unique_ptr<Arduino_DataBus> bus(new Arduino_ESP32SPI(2, 15, 14, 13, 12, 2));
        std::unique_ptr<Arduino_GFX> gfx(c.make(bus.get()));
        // Resetting after construction leaves begin() as the only source of the attachment counted
        // below.
        spy::reset();
        EXPECT_TRUE(gfx->begin()) << c.what;
        // This has to be an ASSERT, since the next line reads element 0.
        ASSERT_EQ(spy::attaches().size(), 1u) << c.what;
        EXPECT_EQ(spy::attaches()[0].name, c.name) << c.what;
        EXPECT_EQ(zepa::panelWidth(), c.width) << c.what;
        EXPECT_EQ(zepa::panelHeight(), c.height) << c.what;
        EXPECT_EQ(gfx->getRotation(), c.rotation) << c.what;
        EXPECT_TRUE(bus->begun()) << c.what;
        // A begin() without a speed hands the bus the undefined value and not a number of its own.
        EXPECT_EQ(bus->speed(), GFX_NOT_DEFINED) << c.what;
        gfx->fillScreen(kInk);
        // Filling the screen proves that the framebuffer has the rotated size: a 280x240 panel
        // must hold exactly 67200 ink pixels.
        EXPECT_EQ(zt::countColour(kInk), c.width * c.height) << c.what;
    }
}

// The skipping call comes first, while nothing has begun the bus yet; after the second call
// begun() could no longer show that the skip worked.
TEST(Construction, BeginPassesTheSpeedOrSkipsTheBus) {
    Arduino_ESP32SPI bus(2, 15);
    Arduino_ILI9341 panel(&bus);
    EXPECT_TRUE(panel.begin(GFX_SKIP_DATABUS_BEGIN));
    EXPECT_FALSE(bus.begun());
    EXPECT_TRUE(panel.begin(80000000));
    EXPECT_EQ(bus.speed(), 80000000);
}

TEST(Construction, TheLibraryDefaultsAreARoundPanelOnTheDefaultPins) {
    std::unique_ptr<Arduino_DataBus> bus(create_default_Arduino_DataBus());
    const auto* spi = dynamic_cast<Arduino_ESP32SPI*>(bus.get());
    // The cast gives null for another bus class, and the test must stop before the pointer is
    // used.
    ASSERT_NE(spi, nullptr);
    EXPECT_EQ(spi->pins().dc, DF_GFX_DC);
    EXPECT_EQ(spi->pins().sck, DF_GFX_SCK);
    std::unique_ptr<Arduino_GFX> gfx(create_default_Arduino_GFX());
    spy::reset();
    gfx->begin();
    ASSERT_EQ(spy::attaches().size(), 1u);
    EXPECT_EQ(spy::attaches()[0].name, "GC9A01");
    EXPECT_EQ(gfx->width(), 240);
    EXPECT_EQ(gfx->height(), 240);
    // The default panel comes with a bus of its own, separate from the one created above, and the
    // test has to free it. Casting to a reference makes a panel of another class throw instead of
    // yielding a null pointer.
    delete dynamic_cast<Arduino_TFT&>(*gfx).bus();
}

// Gives each test a 320x240 panel filled with paper. The clearing comes last because a rotation
// that changes the size starts a new, black framebuffer.
class Streaming : public testing::Test {
protected:
    Streaming() {
        panel.begin();
        panel.setRotation(1);
        zt::clearFramebuffer(kPaper);
    }
    Arduino_ILI9341 panel;
};

// Eight values go into a window of 3x2, which holds six. Values 7 and 8 wrap to the start and
// replace 1 and 2, so the first row ends as 7, 8, 3.
TEST_F(Streaming, PixelsFillTheWindowRowByRowAndWrap) {
    const uint16_t data[] = {1, 2, 3, 4, 5, 6, 7, 8};
    panel.startWrite();
    panel.setAddrWindow(10, 20, 3, 2);
    panel.writePixels(data, 8);
    panel.endWrite();
    const uint16_t expected[2][3] = {{7, 8, 3}, {4, 5, 6}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            EXPECT_EQ(zt::pixelAt(10 + column, 20 + row), expected[row][column]) << column << "," << row;
        }
    }
    // Exactly six changed pixels means that nothing landed outside the window.
    EXPECT_EQ(pixelsNotOf(kPaper).count(), 6);
}

// The write position outlives each call: three inks and one shade fill the window of four, so the
// next repeat starts again at its first pixel. There is no startWrite() here, so streaming has to
// work without it.
TEST_F(Streaming, RepeatsAndSingleColoursContinueWhereTheLastWriteStopped) {
    panel.setAddrWindow(0, 0, 4, 1);
    panel.writeRepeat(kInk, 3);
    panel.writeColor(kShade);
    EXPECT_EQ(zt::pixelAt(2, 0), kInk);
    EXPECT_EQ(zt::pixelAt(3, 0), kShade);
    // The count is above 2147483647 and would turn negative in a signed 32-bit integer.
    panel.writeRepeat(kShade, 4000000000u);  // far more than the window holds
    EXPECT_EQ(zt::countColour(kShade), 4);
    EXPECT_EQ(pixelsNotOf(kPaper).count(), 4);
}

TEST_F(Streaming, PixelsOutsideThePanelAreDropped) {
    // The window spans columns 318 to 321 and rows 238 to 241, so only 4 of its 16 pixels lie on
    // the 320x240 panel.
    panel.setAddrWindow(318, 238, 4, 4);
    panel.writeRepeat(kInk, 16);
    PixelMask expected;
    expected.addBox(318, 238, 319, 239);
    EXPECT_TRUE(samePixels(pixelsNotOf(kPaper), expected));
    // A window of zero width has no pixel to fill, so both writes must end without storing
    // anything, and the null source must not be read.
    panel.setAddrWindow(5, 5, 0, 10);
    panel.writeRepeat(kShade, 10);
    panel.writePixels(nullptr, 10);
    EXPECT_EQ(zt::countColour(kShade), 0);
}

TEST(CanvasObject, NothingReachesThePanelBeforeFlushThenAllOfItAtTheOffset) {
    Arduino_ILI9341 panel(nullptr, GFX_NOT_DEFINED, 1);
    Arduino_Canvas canvas(40, 30, &panel, 100, 50);
    spy::reset();
    ASSERT_TRUE(canvas.begin());
    ASSERT_EQ(spy::attaches().size(), 1u) << "the canvas begins its output";
    // Clearing must follow canvas.begin(), which attaches the panel. The second spy reset then
    // limits the dirty count to the three drawing calls.
    zt::clearFramebuffer(kPaper);
    spy::reset();
    canvas.fillScreen(kShade);
    canvas.fillRect(5, 6, 3, 2, kInk);
    canvas.drawPixel(39, 29, kInk);
    EXPECT_EQ(pixelsNotOf(kPaper).count(), 0);
    EXPECT_EQ(spy::dirtyMarks(), 0);
    ASSERT_NE(canvas.getFramebuffer(), nullptr);
    // The canvas buffer is row by row and 40 wide, so (5, 6) is element 245.
    EXPECT_EQ(canvas.getFramebuffer()[6 * 40 + 5], kInk);

    canvas.flush();
    PixelMask area;
    // The 40x30 canvas at offset (100, 50) ends at column 139 and row 79. Its own (5, 6) becomes
    // (105, 56), and its last pixel (39, 29) becomes (139, 79).
    area.addBox(100, 50, 139, 79);
    EXPECT_TRUE(samePixels(pixelsNotOf(kPaper), area));
    PixelMask ink;
    ink.addBox(105, 56, 107, 57);
    ink.addBox(139, 79, 139, 79);
    EXPECT_TRUE(samePixels(pixelsOf(kInk), ink));
    EXPECT_GT(spy::dirtyMarks(), 0);
}

TEST(CanvasObject, AFlushOverTheEdgeIsClippedAndASkippedOutputStaysDark) {
    Arduino_ILI9341 panel(nullptr, GFX_NOT_DEFINED, 1);
    // The test begins the panel itself because the canvas is told below to leave its output alone.
    panel.begin();
    zt::clearFramebuffer(kPaper);
    Arduino_Canvas canvas(40, 30, &panel, 300, -10);
    spy::reset();
    ASSERT_TRUE(canvas.begin(GFX_SKIP_OUTPUT_BEGIN));
    EXPECT_TRUE(spy::attaches().empty());
    canvas.fillScreen(kInk);
    canvas.flush(true);
    PixelMask visible;
    // The canvas would cover columns 300 to 339 and rows -10 to 19; clipping leaves 20x20 pixels,
    // starting with canvas row 10.
    visible.addBox(300, 0, 319, 19);
    EXPECT_TRUE(samePixels(pixelsNotOf(kPaper), visible));
}

// Without begin() the canvas has no buffer, so drawing and flushing must cope with a null one. The
// panel underneath is live, so a stray write would show.
TEST(CanvasObject, BeforeBeginItDrawsNothingAndFlushesNothing) {
    Canvas panel;
    Arduino_Canvas canvas(40, 30, &panel.gfx);
    canvas.fillScreen(kInk);
    canvas.flush();
    EXPECT_EQ(canvas.getFramebuffer(), nullptr);
    EXPECT_EQ(pixelsNotOf(kPaper).count(), 0);
    panel.gfx.flush();  // a panel has nothing to flush
    EXPECT_EQ(pixelsNotOf(kPaper).count(), 0);
}

// Pairs what a colour macro expands to with its literal value; the text only labels a failure.
struct Name {
    const char* name;
    uint16_t value;
    uint16_t expected;
};

// The same word can mean two colours. GREEN is 0x07E0, which equals RGB565_LIME, while
// RGB565_GREEN is 0x0400; NAVY and DARKGREY differ from their prefixed forms too. Replacing one
// set by the other changes what a sketch shows.
TEST(ColourNames, CurrentAndLegacyValues) {
    const Name names[] = {
        {"RGB565_BLACK", RGB565_BLACK, 0x0000},         {"RGB565_WHITE", RGB565_WHITE, 0xFFFF},
        {"RGB565_RED", RGB565_RED, 0xF800},             {"RGB565_LIME", RGB565_LIME, 0x07E0},
        {"RGB565_GREEN", RGB565_GREEN, 0x0400},         {"RGB565_BLUE", RGB565_BLUE, 0x001F},
        {"RGB565_DARKGREY", RGB565_DARKGREY, 0xAD55},   {"RGB565_DARKGRAY", RGB565_DARKGRAY, 0xAD55},
        {"RGB565_NAVY", RGB565_NAVY, 0x0010},           {"RGB565_DARKCYAN", RGB565_DARKCYAN, 0x0471},
        {"RGB565_GREENYELLOW", RGB565_GREENYELLOW, 0xB7E6}, {"RGB565_ORANGE", RGB565_ORANGE, 0xFD20},
        {"RGB565_PURPLE", RGB565_PURPLE, 0x8010}, {"RGB565_ALICEBLUE", RGB565_ALICEBLUE, 0xF7DF},
        {"RGB565_YELLOWGREEN", RGB565_YELLOWGREEN, 0x9E66}, {"RGB565_FUCHSIA", RGB565_FUCHSIA, 0xF81F},
        {"BLACK", BLACK, 0x0000},     {"WHITE", WHITE, 0xFFFF},     {"RED", RED, 0xF800},
        {"GREEN", GREEN, 0x07E0},     {"BLUE", BLUE, 0x001F},       {"CYAN", CYAN, 0x07FF},
        {"MAGENTA", MAGENTA, 0xF81F}, {"YELLOW", YELLOW, 0xFFE0},   {"ORANGE", ORANGE, 0xFD20},
        {"NAVY", NAVY, 0x000F},       {"DARKGREY", DARKGREY, 0x7BCF}, {"LIGHTGREY", LIGHTGREY, 0xC618},
        {"PALERED", PALERED, 0xFC18}, {"GREENYELLOW", GREENYELLOW, 0xAFE5},
    };
    for (const Name& n : names) EXPECT_EQ(n.value, n.expected) << n.name;
}

// The window's picture: what setBacklight, invertDisplay and displayOff make of the framebuffer.
class PanelLook : public testing::Test {
protected:
    // Leaves one red pixel at index 0 on a white panel, so seen(0) follows red and seen(1) follows
    // white.
    PanelLook() {
        panel.begin();
        zt::clearFramebuffer(0xFFFF);
        panel.fillRect(0, 0, 1, 1, 0xF800);
    }
    // The backlight belongs to the runtime and not to the panel, so a dimmed level would carry
    // over into later tests.
    ~PanelLook() override { zepa::setBacklight(255); }
    uint16_t seen(int index) const { return zepa::detail::pictureAsSeen()[index]; }
    Arduino_ILI9341 panel{nullptr, GFX_NOT_DEFINED, 1};
};

TEST_F(PanelLook, BacklightDimsOnlyTheWindow) {
    zepa::setBacklight(128);
    // White has channels 31, 63 and 31; times 128/255 they are 15.6, 31.6 and 15.6, and the
    // fractions are cut off.
    EXPECT_EQ(seen(1), (15 << 11) | (31 << 5) | 15) << "each channel times 128/255";
    EXPECT_EQ(seen(0), 15 << 11);
    zepa::setBacklight(0);
    EXPECT_EQ(seen(1), 0);
    EXPECT_EQ(zt::pixelAt(1, 0), 0xFFFF) << "the framebuffer keeps what was drawn";
    zepa::setBacklight(255);
    EXPECT_EQ(zepa::detail::pictureAsSeen(), zepa::framebuffer()) << "full light shows the framebuffer itself";
}

TEST_F(PanelLook, InversionAndDisplayOffShowAsOnTheGlass) {
    panel.invertDisplay(true);
    // Inversion flips every bit: red 0xF800 becomes 0x07FF and white becomes 0.
    EXPECT_EQ(seen(0), 0x07FF);
    EXPECT_EQ(seen(1), 0x0000);
    panel.displayOff();
    // Display-off wins over the inversion that is still set, and displayOn() brings the inverted
    // picture back.
    EXPECT_EQ(seen(0), 0xFFFF) << "a normally-white panel shows white";
    panel.displayOn();
    EXPECT_EQ(seen(0), 0x07FF);
    panel.begin();
    EXPECT_EQ(zepa::detail::pictureAsSeen(), zepa::framebuffer()) << "begin starts the panel plain";
    EXPECT_EQ(zt::pixelAt(0, 0), 0xF800);

    // The fourth argument makes this an IPS panel, which goes dark when off. The closing begin()
    // returns the picture to plain.
    Arduino_ST7796 ips(nullptr, GFX_NOT_DEFINED, 1, true);
    ips.begin();
    ips.displayOff();
    EXPECT_EQ(seen(0), 0x0000) << "an IPS panel shows black";
    ips.begin();
}

// Every drawing call reports to one place how many pixels it stored.
class CountingPanel : public Arduino_GFX {
public:
    // begin() may run here because the vector is already constructed by then, and it must not
    // report pixels itself: the expected list starts with the first drawing call.
    CountingPanel() : Arduino_GFX(320, 240, "COUNT") { begin(); }
    std::vector<uint64_t> reports;

protected:
    void pixelsWritten(uint64_t count) override {
        reports.push_back(count);
        // Passing the count on keeps the base class's own handling in place.
        Arduino_GFX::pixelsWritten(count);
    }
};

TEST(PixelCount, EachCallReportsItsStoredPixelsOnce) {
    CountingPanel panel;
    const uint16_t bitmap[6] = {};
    panel.fillRect(-5, 0, 10, 10, kInk);
    panel.drawLine(0, 0, 9, 0, kInk);
    panel.draw16bitRGBBitmap(318, 0, bitmap, 3, 2);
    panel.fillTriangle(0, 0, 3, 0, 0, 3, kInk);
    panel.drawRect(0, 0, 3, 3, kInk);
    panel.fillRect(400, 0, 10, 10, kInk);  // off the panel: no report
    // Counts are of stored pixels after clipping: 5x10, then 10, then 2 visible columns by 2 rows,
    // then rows of 4+3+2+1. The 3x3 outline gives 12 and not 8, because its four sides of 3 each
    // store their corners.
    const std::vector<uint64_t> expected = {50, 10, 4, 10, 12};
    EXPECT_EQ(panel.reports, expected);
}

}  // namespace
}  // namespace gfxtest
