// Drawing speed on the headless runtime. fillScreen runs next to a plain
// std::fill_n of the same framebuffer: the span fill should cost little more
// than the memory writes themselves. Then a full line of text, a diagonal line,
// triangle and rounded-rectangle fills, and a full-panel canvas flush next to a
// plain std::memcpy of the same buffer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>
#include <cstdint>
#include <string>

#include "Arduino_GFX_Library.h"
#include "zepa.h"

namespace {

// 53 characters: a full line of size-1 text on a 320-pixel panel.
const std::string kFullLine = "The quick brown fox jumps over the lazy dog 012345678";

// A begun panel of the benchmark's size (arguments 0 and 1).
struct AttachedPanel {
    explicit AttachedPanel(const benchmark::State& state)
        : gfx(static_cast<int16_t>(state.range(0)), static_cast<int16_t>(state.range(1)), "BENCH") {
        gfx.begin();
    }
    Arduino_GFX gfx;
};

void setPixelCounter(benchmark::State& state, int64_t pixelsPerIteration) {
    state.SetItemsProcessed(state.iterations() * pixelsPerIteration);
}

void BM_FillScreen(benchmark::State& state) {
    AttachedPanel panel(state);
    uint16_t colour = 0;
    for (auto _ : state) {
        panel.gfx.fillScreen(colour++);
        benchmark::ClobberMemory();
    }
    setPixelCounter(state, state.range(0) * state.range(1));
}

void BM_PlainFillSameBuffer(benchmark::State& state) {
    AttachedPanel panel(state);
    uint16_t* pixels = zepa::framebuffer();
    const int64_t count = state.range(0) * state.range(1);
    uint16_t colour = 0;
    for (auto _ : state) {
        std::fill_n(pixels, count, colour++);
        benchmark::DoNotOptimize(pixels);
        benchmark::ClobberMemory();
    }
    setPixelCounter(state, count);
}

// Argument 0: transparent text; 1: text on a background (every cell pixel filled).
void BM_TextFullLine(benchmark::State& state) {
    Arduino_GFX gfx(320, 240, "BENCH");
    gfx.begin();
    if (state.range(0)) {
        gfx.setTextColor(0xFFFF, 0x0000);
    } else {
        gfx.setTextColor(0xFFFF);
    }
    for (auto _ : state) {
        gfx.setCursor(0, 100);
        gfx.print(kFullLine.c_str());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kFullLine.size()));
}

void BM_DiagonalLine(benchmark::State& state) {
    AttachedPanel panel(state);
    const auto right = static_cast<int16_t>(state.range(0) - 1);
    const auto bottom = static_cast<int16_t>(state.range(1) - 1);
    uint16_t colour = 0;
    for (auto _ : state) {
        panel.gfx.drawLine(0, 0, right, bottom, colour++);
        benchmark::ClobberMemory();
    }
    setPixelCounter(state, std::max(state.range(0), state.range(1)));
}

// The lower-left half of the panel: one span per row.
void BM_FillTriangle(benchmark::State& state) {
    AttachedPanel panel(state);
    const auto right = static_cast<int16_t>(state.range(0) - 1);
    const auto bottom = static_cast<int16_t>(state.range(1) - 1);
    uint16_t colour = 0;
    for (auto _ : state) {
        panel.gfx.fillTriangle(0, 0, 0, bottom, right, bottom, colour++);
        benchmark::ClobberMemory();
    }
    setPixelCounter(state, state.range(0) * state.range(1) / 2);
}

void BM_FillRoundRect(benchmark::State& state) {
    AttachedPanel panel(state);
    const auto w = static_cast<int16_t>(state.range(0));
    const auto h = static_cast<int16_t>(state.range(1));
    uint16_t colour = 0;
    for (auto _ : state) {
        panel.gfx.fillRoundRect(0, 0, w, h, 24, colour++);
        benchmark::ClobberMemory();
    }
    setPixelCounter(state, state.range(0) * state.range(1));
}

// A canvas of the panel's size flushed to the panel, and the same copy by memcpy.
struct FlushedCanvas {
    explicit FlushedCanvas(const benchmark::State& state)
        : panel(static_cast<int16_t>(state.range(0)), static_cast<int16_t>(state.range(1)), "BENCH"),
          canvas(panel.width(), panel.height(), &panel) {
        canvas.begin();
        canvas.fillScreen(0x1234);
    }
    Arduino_GFX panel;
    Arduino_Canvas canvas;
};

void BM_CanvasFlush(benchmark::State& state) {
    FlushedCanvas setup(state);
    for (auto _ : state) {
        setup.canvas.flush();
        benchmark::ClobberMemory();
    }
    setPixelCounter(state, state.range(0) * state.range(1));
}

void BM_MemcpySameBuffer(benchmark::State& state) {
    FlushedCanvas setup(state);
    const size_t bytes = static_cast<size_t>(state.range(0) * state.range(1)) * sizeof(uint16_t);
    for (auto _ : state) {
        std::memcpy(zepa::framebuffer(), setup.canvas.getFramebuffer(), bytes);
        benchmark::DoNotOptimize(zepa::framebuffer());
        benchmark::ClobberMemory();
    }
    setPixelCounter(state, state.range(0) * state.range(1));
}

BENCHMARK(BM_FillScreen)->Args({320, 240});
BENCHMARK(BM_PlainFillSameBuffer)->Args({320, 240});
BENCHMARK(BM_FillScreen)->Args({480, 320});
BENCHMARK(BM_PlainFillSameBuffer)->Args({480, 320});
BENCHMARK(BM_TextFullLine)->ArgName("opaque")->Arg(0)->Arg(1);
BENCHMARK(BM_DiagonalLine)->Args({320, 240})->Args({480, 320});
BENCHMARK(BM_FillTriangle)->Args({320, 240})->Args({480, 320});
BENCHMARK(BM_FillRoundRect)->Args({320, 240})->Args({480, 320});
BENCHMARK(BM_CanvasFlush)->Args({320, 240});
BENCHMARK(BM_MemcpySameBuffer)->Args({320, 240});
BENCHMARK(BM_CanvasFlush)->Args({480, 320});
BENCHMARK(BM_MemcpySameBuffer)->Args({480, 320});

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    char program[] = "gfx_bench";
    char headless[] = "--headless";
    char* runtimeArgs[] = {program, headless, nullptr};
    zepa::initialize(2, runtimeArgs);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
