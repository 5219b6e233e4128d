// TFT_eSPI speed on the headless runtime, each next to a std::memcpy of the
// same amount of pixels: a full-panel 16-bit sprite push, a full-panel push
// through the address window (as GUI toolkits flush), and font-2 text per character.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "TFT_eSPI.h"
#include "zepa.h"

namespace {

// A begun display turned so that it is arguments 0 x 1 (both boards' panels in landscape).
struct Panel {
    // The benchmark arguments give the landscape size, but the driver is built with the portrait
    // one, so the two are swapped here and setRotation(1) turns them back. Arguments 320 and 240
    // build a 240 x 320 panel that then reports a width of 320 and a height of 240.
    explicit Panel(const benchmark::State& state)
        : tft(portraitWidth(state), portraitHeight(state),
              TFT_eSPI_Panel{"BENCH", portraitWidth(state), portraitHeight(state), -1, 0}) {
        tft.init();
        tft.setRotation(1);
    }
    static int16_t portraitWidth(const benchmark::State& state) { return static_cast<int16_t>(state.range(1)); }
    static int16_t portraitHeight(const benchmark::State& state) { return static_cast<int16_t>(state.range(0)); }
    int64_t pixels() const { return int64_t{tft.width()} * tft.height(); }
    TFT_eSPI tft;
};

// A pixel is one item and two bytes. At 320 x 240 each iteration counts 76,800 items and 153,600
// bytes, so the rates of the pixel benchmarks compare directly.
void countPixels(benchmark::State& state, int64_t perIteration) {
    state.SetItemsProcessed(state.iterations() * perIteration);
    state.SetBytesProcessed(state.iterations() * perIteration * 2);
}

void BM_MemcpyFullPanel(benchmark::State& state) {
    Panel panel(state);
    std::vector<uint16_t> source(static_cast<size_t>(panel.pixels()), 0x1234);
    for (auto _ : state) {
        // The source holds one 16-bit value per panel pixel, so the framebuffer must have room for
        // pixels() * 2 bytes.
        std::memcpy(zepa::framebuffer(), source.data(), source.size() * 2);
        benchmark::ClobberMemory();
    }
    countPixels(state, panel.pixels());
}

void BM_SpritePush16(benchmark::State& state) {
    Panel panel(state);
    // The sprite keeps a pointer to panel.tft, so it is declared after the panel and destroyed
    // before it. Creating and filling it stay outside the timed loop.
    TFT_eSprite sprite(&panel.tft);
    sprite.createSprite(panel.tft.width(), panel.tft.height());
    sprite.fillSprite(TFT_ORANGE);
    for (auto _ : state) {
        sprite.pushSprite(0, 0);
        benchmark::ClobberMemory();
    }
    countPixels(state, panel.pixels());
}

void BM_AddressWindowPush(benchmark::State& state) {
    Panel panel(state);
    std::vector<uint16_t> source(static_cast<size_t>(panel.pixels()), 0x1234);
    for (auto _ : state) {
        panel.tft.startWrite();
        // The window is set again in each iteration, so its cost is part of the measured flush.
        panel.tft.setAddrWindow(0, 0, panel.tft.width(), panel.tft.height());
        panel.tft.pushColors(source.data(), static_cast<uint32_t>(source.size()), state.range(2) != 0);
        panel.tft.endWrite();
        benchmark::ClobberMemory();
    }
    countPixels(state, panel.pixels());
}

// 40 characters of font 2, opaque or not (argument 2).
void BM_Font2PerCharacter(benchmark::State& state) {
    Panel panel(state);
    const std::string line = "The quick brown fox jumps over 0123456789";
    if (state.range(2)) {
        panel.tft.setTextColor(TFT_WHITE, TFT_BLUE);
    } else {
        panel.tft.setTextColor(TFT_WHITE);
    }
    for (auto _ : state) {
        panel.tft.drawString(line.c_str(), 0, 100, 2);
        benchmark::ClobberMemory();
    }
    // Items are characters here, taken from the string's own length, so the rate stays per
    // character if the text changes.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(line.size()));
}

}  // namespace

BENCHMARK(BM_MemcpyFullPanel)->Args({320, 240})->Args({480, 320});
BENCHMARK(BM_SpritePush16)->Args({320, 240})->Args({480, 320});
// The 480 x 320 size runs with and without swapping, which isolates the cost of the byte swap.
BENCHMARK(BM_AddressWindowPush)->ArgNames({"w", "h", "swap"})->Args({320, 240, 1})->Args({480, 320, 1})->Args({480, 320, 0});
BENCHMARK(BM_Font2PerCharacter)->ArgNames({"w", "h", "opaque"})->Args({320, 240, 0})->Args({320, 240, 1});

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    char program[] = "tft-espi-bench";
    char headless[] = "--headless";
    char* runtimeArgs[] = {program, headless, nullptr};
    // The count of 2 leaves out the closing null. This must come before the benchmarks run, since
    // they create panels and use the framebuffer.
    zepa::initialize(2, runtimeArgs);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
