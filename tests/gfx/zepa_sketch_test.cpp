// The calibrated-touch sketch built by zepa-sketch as a user builds it, with its
// run options, the panel's raw touch range among them, handed on after "--".
#include <gtest/gtest.h>

#include <string>

#include "bmp_reader.h"
#include "sketch_run.h"

namespace {

constexpr uint16_t kRed = 0xF800;
constexpr uint16_t kYellow = 0xFFE0;
constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kMarkPixels = 25;  // a red 5x5 square around a yellow centre

TEST(GfxSketchBuild, TapsLandWhereTheFingerWasThroughZepaSketch) {
    st::SketchTool tool;
    const std::string script = tool.home().file("taps.txt");
    zt::writeFile(script, "100 down 50 100\n400 up\n700 down 300 200\n1000 up\n");
    const std::string shot = tool.home().file("shot.bmp");
    const zt::RunResult result =
        tool.run({GFX_SKETCHES "/calibrated_touch.cpp", "--", "--headless", "--input", script, "--touch-range",
                  "200,3700,240,3800", "--exit-after", "1500", "--screenshot", shot});
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("touch 50 100\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("touch 300 200\n"), std::string::npos) << result.out;

    std::string error;
    const auto image = zt::readBmp(shot, &error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, kWidth);
    ASSERT_EQ(image->height, kHeight);
    EXPECT_EQ(image->rgb565(50, 100), kYellow);
    EXPECT_EQ(image->rgb565(300, 200), kYellow);
    EXPECT_EQ(image->count(kYellow, 0, 20, kWidth, kHeight), 2);
    EXPECT_EQ(image->count(kRed, 0, 20, kWidth, kHeight), 2 * (kMarkPixels - 1));
}

}  // namespace
