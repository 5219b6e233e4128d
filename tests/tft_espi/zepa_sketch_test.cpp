// A TFT_eSPI sketch built by zepa-sketch with no setup of its own, for each
// board, run headless: the panel is the board's and the drawing lands on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bmp_reader.h"
#include "sketch_run.h"

namespace {

struct BoardCase {
    const char* board;
    int width;
    int height;
};

std::ostream& operator<<(std::ostream& out, const BoardCase& c) { return out << c.board; }

class TftSketchBuild : public testing::TestWithParam<BoardCase> {};

TEST_P(TftSketchBuild, BuildsWithTheBoardsPanel) {
    const BoardCase& c = GetParam();
    st::SketchTool tool;
    const std::string shot = tool.home().file("shot.bmp");
    const zt::RunResult result = tool.run({"--board", c.board, TFT_FIXTURES "/TftLabels", "--", "--headless",
                                           "--exit-after", "300", "--screenshot", shot});
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_EQ(st::lines(result.out),
              (std::vector<std::string>{"tft " + std::to_string(c.width) + "x" + std::to_string(c.height)}));
    std::string error;
    const auto image = zt::readBmp(shot, &error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, c.width);
    ASSERT_EQ(image->height, c.height);
    // The title's white ink lies within the 26-row band of font 4 around y = 30, centred.
    const int white = image->count(0xFFFF, 0, 0, c.width, c.height - 20);
    EXPECT_GT(white, 0);
    EXPECT_EQ(image->count(0xFFFF, 0, 17, c.width, 43), white);
    int left = c.width;
    int right = -1;
    for (int y = 17; y < 43; ++y) {
        for (int x = 0; x < c.width; ++x) {
            if (image->rgb565(x, y) != 0xFFFF) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    EXPECT_NEAR((left + right) / 2.0, c.width / 2.0, 3);
    // The sprite: red (RGB332 keeps it exact) behind white digits, at the bottom left.
    EXPECT_GT(image->count(0xF800, 0, c.height - 20, 80, c.height), 80 * 20 / 2);
    EXPECT_EQ(image->count(0x000F, 0, 0, c.width, c.height - 20) + white, c.width * (c.height - 20));
}

INSTANTIATE_TEST_SUITE_P(Boards, TftSketchBuild,
                         testing::Values(BoardCase{"2.8", 320, 240}, BoardCase{"3.5", 480, 320}),
                         [](const testing::TestParamInfo<BoardCase>& info) {
                             return std::string(info.param.board[0] == '2' ? "Board28" : "Board35");
                         });

}  // namespace
