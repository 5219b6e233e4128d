// The menu of both programs, end to end: its picture, taps on tiles and elsewhere, and the
// corner long press that leaves a demo.
#include <gtest/gtest.h>

#include <sstream>

#include "launcher_run.h"

namespace {

using lt::Board;
using lt::Point;

using lt::banner;
using lt::started;

std::string scriptLine(int atMs, const char* event, Point p) {
    std::ostringstream line;
    line << atMs << " " << event << " " << p.x << " " << p.y << "\n";
    return line.str();
}

class MenuTest : public testing::TestWithParam<const Board*> {
protected:
    const Board& board() const { return *GetParam(); }

    lt::Run run(const std::string& input, int exitAfterMs) {
        return lt::runHeadless(dir, {board().program, input, {}, exitAfterMs, ""});
    }

    void expectMenuShown(const lt::Run& run) {
        ASSERT_TRUE(run.screen) << run.screenError;
        EXPECT_EQ(lt::differences(lt::expectedMenu(board()), *run.screen), "");
    }

    Point corner() const { return {board().width - 30, 30}; }

    zt::TempDir dir;
};

TEST_P(MenuTest, MenuIsDrawnPixelForPixel) {
    const lt::Run result = run("", 300);
    EXPECT_EQ(result.result.status, 0) << result.result.err;
    EXPECT_EQ(result.messages, std::vector<std::string>{banner(board())});
    expectMenuShown(result);
}

TEST_P(MenuTest, TapOnATileStartsItsDemo) {
    for (int tile = 0; tile < 5; ++tile) {
        const lt::Run result = run(lt::tap(lt::tileCentre(board(), tile), 100), 700);
        EXPECT_EQ(result.messages, (std::vector<std::string>{banner(board()), started(lt::kTiles[tile].id)}))
            << "tile " << tile;
    }
}

TEST_P(MenuTest, ATapWhosePressAndReleaseFallDueTogetherStillStartsTheDemo) {
    const lt::Run result = run(lt::tap(lt::tileCentre(board(), 1), 100, 0), 700);
    EXPECT_EQ(result.messages, (std::vector<std::string>{banner(board()), started("plasma")}));
}

TEST_P(MenuTest, TileStartsOnlyWhenTheFingerIsLifted) {
    const Point onPlasma = lt::tileCentre(board(), 1);
    const lt::Run held = run(scriptLine(100, "down", onPlasma), 700);
    EXPECT_EQ(held.messages, std::vector<std::string>{banner(board())});
    expectMenuShown(held);
}

TEST_P(MenuTest, GapsGradientFooterAndSlidesStartNothing) {
    const Board& b = board();
    const int firstRight = b.columns[0] + b.tileWidth;  // first column right of tile 0
    const int firstBelow = b.rows[0] + b.tileHeight;    // first row below tile 0
    const Point inert[] = {
        {firstRight, b.rows[0] + 10},          // just right of tile 0
        {b.columns[0] + 20, firstBelow},       // just below tile 0
        {(firstRight + b.columns[1]) / 2, 80}, // between the columns
        {b.width / 2, 10},                     // title on the gradient
        {b.width / 2, b.subtitleY + 3},        // subtitle
        {b.width / 2, b.height - 8},           // footer
        {3, b.rows[1] + 10},                   // left margin
        {b.width - 3, b.rows[2] + 10},         // right margin
    };
    std::string input;
    int at = 100;
    for (const Point& p : inert) {
        input += lt::tap(p, at);
        at += 300;
    }
    // Pressing in a gap and sliding onto a tile is no tap on that tile.
    input += scriptLine(at, "down", inert[2]) + scriptLine(at + 200, "move", lt::tileCentre(b, 1)) +
             std::to_string(at + 400) + " up\n";
    const lt::Run result = run(input, at + 700);
    EXPECT_EQ(result.messages, std::vector<std::string>{banner(b)});
    expectMenuShown(result);
}

TEST_P(MenuTest, TileEdgesAreTheLastPixelsThatCount) {
    const Board& b = board();
    const Point lastInside[] = {{b.columns[0] + b.tileWidth - 1, b.rows[0] + 5},
                                {b.columns[0] + 5, b.rows[0] + b.tileHeight - 1}};
    for (const Point& p : lastInside) {
        const lt::Run result = run(lt::tap(p, 100), 700);
        EXPECT_EQ(result.messages, (std::vector<std::string>{banner(b), started("touch-paint")}))
            << p.x << "," << p.y;
    }
}

TEST_P(MenuTest, CornerLongPressReturnsToTheMenuAfterRelease) {
    // Starfield returns from its loop while the finger is down, so the launcher sees the hold.
    const std::string startStarfield = lt::tap(lt::tileCentre(board(), 2), 100);
    const std::string holdCorner = scriptLine(400, "down", corner()) + "1900 up\n";
    const lt::Run result = run(startStarfield + holdCorner + lt::tap(lt::tileCentre(board(), 1), 2200), 2800);
    EXPECT_EQ(result.messages, (std::vector<std::string>{banner(board()), started("starfield"), started("plasma")}));

    const lt::Run stillHeld = run(startStarfield + scriptLine(400, "down", corner()), 2200);
    ASSERT_TRUE(stillHeld.screen) << stillHeld.screenError;
    EXPECT_NE(lt::differences(lt::expectedMenu(board()), *stillHeld.screen), "")
        << "the menu came back while the finger was still down";
}

TEST_P(MenuTest, CornerHoldRestartsWhenTheFingerLeavesTheCorner) {
    const Point outside[] = {{board().width - 31, 10}, {board().width - 10, 31}};
    std::string input = lt::tap(lt::tileCentre(board(), 2), 100);
    // 900 ms in the corner, out, back for 800 ms: never more than 1200 ms at a stretch.
    input += scriptLine(400, "down", corner()) + scriptLine(1300, "move", {board().width / 2, board().height / 2}) +
             scriptLine(1600, "move", corner()) + "2400 up\n";
    // Long holds just outside the corner on either side.
    input += scriptLine(2600, "down", outside[0]) + "4100 up\n";
    input += scriptLine(4300, "down", outside[1]) + "5800 up\n";
    input += lt::tap(lt::tileCentre(board(), 1), 6000);
    const lt::Run result = run(input, 6500);
    EXPECT_EQ(result.messages, (std::vector<std::string>{banner(board()), started("starfield")}));
}

INSTANTIATE_TEST_SUITE_P(Boards, MenuTest, testing::Values(&lt::kBoard28, &lt::kBoard35),
                         lt::boardName);

}  // namespace
