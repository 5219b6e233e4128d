// The panel look in a real window on a private X server: the backlight level
// dims what the window shows, inversion and display-off show as on the glass,
// and the screenshot keeps the framebuffer as drawn.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bmp_reader.h"
#include "process.h"
#include "temp_dir.h"
#include "windowed_run.h"
#include "x_session.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPatienceMs = 10000;
constexpr int kScale = 2;

// The renderer widens RGB565 in its own way; equal within a few steps per channel.
bool near(uint32_t seen, uint32_t colour) {
    for (int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>((seen >> shift) & 0xFF) - static_cast<int>((colour >> shift) & 0xFF)) > 6) {
            return false;
        }
    }
    return true;
}

struct Look {
    std::vector<std::string> commands;
    uint32_t white;  // what the white part of the panel shows
    uint32_t red;    // what the red square shows
};

class PanelLookWindow : public testing::TestWithParam<Look> {
protected:
    static void SetUpTestSuite() { server = new zt::XServer; }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    static inline zt::XServer* server = nullptr;
};

TEST_P(PanelLookWindow, ShowsTheLookWhileTheScreenshotKeepsTheFramebuffer) {
    ASSERT_TRUE(server->running()) << server->failure();
    zt::TempDir folder;
    std::vector<std::string> args = {"--scale", std::to_string(kScale), "--screenshot", folder.file("out.bmp")};
    args.insert(args.end(), GetParam().commands.begin(), GetParam().commands.end());
    zt::ChildProcess sketch(PANEL_LOOK_SKETCH, args, zt::windowedRunOptions(server->display()));
    ASSERT_TRUE(sketch.waitForOutput("ready\n", kPatienceMs)) << sketch.err();
    const unsigned long window = zt::findWindow(server->display(), "^ZEPA ", kPatienceMs);
    ASSERT_NE(window, 0u);
    zt::XClient x(server->display());

    const auto deadline = Clock::now() + std::chrono::milliseconds(kPatienceMs);
    auto shows = [&](int px, int py, uint32_t colour) {
        while (!near(x.pixel(window, px * kScale, py * kScale), colour)) {
            if (Clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    };
    EXPECT_TRUE(shows(200, 120, GetParam().white)) << std::hex << x.pixel(window, 400, 240);
    EXPECT_TRUE(shows(20, 20, GetParam().red)) << std::hex << x.pixel(window, 40, 40);

    x.requestClose(window);
    const zt::RunResult run = sketch.wait(kPatienceMs);
    EXPECT_EQ(run.status, 0) << run.err;
    const auto screen = zt::readBmp(folder.file("out.bmp"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->rgb565(200, 120), 0xFFFF);
    EXPECT_EQ(screen->rgb565(20, 20), 0xF800);
}

INSTANTIATE_TEST_SUITE_P(
    Looks, PanelLookWindow,
    testing::Values(Look{{}, 0xFFFFFF, 0xFF0000}, Look{{"backlight:128"}, 0x7B7D7B, 0x7B0000},
                    Look{{"backlight:0"}, 0x000000, 0x000000}, Look{{"invert"}, 0x000000, 0x00FFFF},
                    Look{{"off"}, 0xFFFFFF, 0xFFFFFF}, Look{{"invert", "backlight:64"}, 0x000000, 0x003F3F}),
    [](const testing::TestParamInfo<Look>& info) { return "Look" + std::to_string(info.index); });

}  // namespace
