// The board definition as a sketch sees it. Built twice: once for the 2.8-inch
// board and once with TRESK_BOARD_35 for the 3.5-inch board.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "panel_spy.h"
#include "sketch_harness.h"
#include "tresk_board.h"
#include "zepa.h"

namespace {

// The expected values for one board. The preprocessor picks a single kBoard below, so the tests
// compare against its fields and need no branch on the macro themselves.
struct Board {
    const char* panelName;
    int16_t width;
    int16_t height;
    uint8_t backlightPin;
    uint8_t touchBus;
    int8_t sck, miso, mosi, cs;
};

#if defined(TRESK_BOARD_35)
using ExpectedPanel = Arduino_ST7796;
constexpr Board kBoard = {"ST7796", 480, 320, 27, 2, 14, 12, 13, 33};
#else
using ExpectedPanel = Arduino_ILI9341;
// Width and height are the landscape ones, 320 by 240, because the display is expected to report
// rotation 1 even before begin.
constexpr Board kBoard = {"ILI9341", 320, 240, 21, 3, 25, 39, 32, 33};
#endif

// Read during static initialisation, after the board objects (defined earlier
// in this unit by the header) and before any test could call begin.
const int16_t kWidthAtStart = tresk::display.width();
const int16_t kHeightAtStart = tresk::display.height();
// Captured this early because bringUp gives the touch bus its pins for good. A read inside
// PinsAndBuses would depend on which tests had run before it.
const int8_t kTouchSckAtStart = tresk::touchSpi.sck();

// The bring-up every sketch's setup() performs.
void bringUp() {
    Serial.begin(115200);
    pinMode(tresk::kBacklightPin, OUTPUT);
    digitalWrite(tresk::kBacklightPin, HIGH);
    tresk::display.begin();
    tresk::display.fillScreen(0);
    // The bus gets its pins before the touch object is handed it. The other order would go
    // unnoticed here, since touch.begin reports success on a bus without pins too.
    tresk::touchSpi.begin(tresk::kTouchSck, tresk::kTouchMiso, tresk::kTouchMosi, tresk::kTouchCs);
    tresk::touch.begin(tresk::touchSpi);
    tresk::touch.setRotation(1);
}

TEST(Board, ObjectsHaveTheBoardsClasses) {
    // The inner parentheses keep the comma between the template arguments from splitting the
    // macro's argument. remove_cv_t lets the display be declared const or volatile without failing
    // the comparison.
    EXPECT_TRUE((std::is_same_v<std::remove_cv_t<decltype(tresk::display)>, ExpectedPanel>));
    EXPECT_TRUE((std::is_base_of_v<Arduino_GFX, ExpectedPanel>));
    EXPECT_TRUE((std::is_base_of_v<Arduino_DataBus, decltype(tresk::bus)>));
    EXPECT_TRUE((std::is_same_v<decltype(tresk::bus), Arduino_ESP32SPI>));
    EXPECT_TRUE((std::is_same_v<decltype(tresk::touchSpi), SPIClass>));
    EXPECT_TRUE((std::is_same_v<decltype(tresk::touch), XPT2046_Touchscreen>));
    EXPECT_TRUE(tresk::bus.begin(0, 0));
}

TEST(Board, PanelIsLandscapeBeforeBegin) {
    EXPECT_EQ(kWidthAtStart, kBoard.width);
    EXPECT_EQ(kHeightAtStart, kBoard.height);
    EXPECT_EQ(tresk::display.getRotation(), 1);
    EXPECT_EQ(tresk::touch.getRotation(), 1);
}

TEST(Board, PinsAndBuses) {
    EXPECT_EQ(tresk::kBacklightPin, kBoard.backlightPin);
    EXPECT_EQ(tresk::kTouchSpiBus, kBoard.touchBus);
    EXPECT_EQ(tresk::touchSpi.bus(), kBoard.touchBus);
    // The global SPI object is expected on bus 3 in both builds. That is also the touch bus number
    // for the ILI9341 board, while the ST7796 board has touch on bus 2.
    EXPECT_EQ(SPI.bus(), 3);
    EXPECT_EQ(kTouchSckAtStart, -1) << "the touch bus has no pins before the sketch begins it";
}

TEST(Board, TouchBeginSucceedsOnAnUnbegunBus) {
    // A local bus leaves tresk::touchSpi alone. Its clock pin must still be -1 afterwards, which
    // shows that touch.begin does not begin the bus it is given.
    SPIClass neverBegun(kBoard.touchBus);
    EXPECT_TRUE(tresk::touch.begin(neverBegun));
    EXPECT_EQ(neverBegun.sck(), -1);
}

TEST(Board, SketchBringUpAttachesThePanelAndSetsTheTouchPins) {
    spy::reset();
    bringUp();
    // Fatal on failure, because the next lines index the first entry.
    ASSERT_EQ(spy::attaches().size(), 1u);
    EXPECT_EQ(spy::attaches()[0].name, kBoard.panelName);
    EXPECT_EQ(spy::attaches()[0].width, kBoard.width);
    EXPECT_EQ(spy::attaches()[0].height, kBoard.height);
    EXPECT_EQ(zepa::panelWidth(), kBoard.width);
    EXPECT_EQ(zepa::panelHeight(), kBoard.height);
    // The fillScreen(0) in bringUp must reach each pixel: 320 * 240 = 76800, or 480 * 320 =
    // 153600. The product is computed as int, so it does not overflow int16_t.
    EXPECT_EQ(zt::countColour(0), kBoard.width * kBoard.height);

    EXPECT_EQ(tresk::touchSpi.sck(), kBoard.sck);
    EXPECT_EQ(tresk::touchSpi.miso(), kBoard.miso);
    EXPECT_EQ(tresk::touchSpi.mosi(), kBoard.mosi);
    EXPECT_EQ(tresk::touchSpi.ss(), kBoard.cs);
    EXPECT_EQ(tresk::touchSpi.bus(), kBoard.touchBus);
}

TEST(Board, TouchesComeBackAsThePixelsPressed) {
    bringUp();
    const int16_t w = tresk::display.width();
    const int16_t h = tresk::display.height();
    // Both extreme corners, the centre and an off-centre point. With 320 by 240 these are (0,0),
    // (319,239), (160,120) and (260,100).
    const int16_t positions[][2] = {{0, 0},
                                    {static_cast<int16_t>(w - 1), static_cast<int16_t>(h - 1)},
                                    {static_cast<int16_t>(w / 2), static_cast<int16_t>(h / 2)},
                                    {static_cast<int16_t>(w - 60), 100}};
    for (const auto& p : positions) {
        zt::pressAt(p[0], p[1]);
        ASSERT_TRUE(tresk::touch.touched());
        const TouchPoint raw = tresk::touch.getPoint();
        // The round trip from pixel to raw reading and back has to be exact, with no tolerance. x
        // is scaled by the width and y by the height, so swapped axes would show at the unequal
        // positions.
        EXPECT_EQ(tresk::touchToPixel(raw.x, w), p[0]);
        EXPECT_EQ(tresk::touchToPixel(raw.y, h), p[1]);
        EXPECT_EQ(raw.z, 2000);
    }
    zt::release();
}

}  // namespace
