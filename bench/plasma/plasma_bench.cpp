// One plasma frame at 320x240 and 480x320, ripple in the middle of the panel as after setup.
// time_per_pixel is the CPU time of one frame divided by its pixel count, in seconds
// (1.5n = 1.5 ns).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "plasma.h"
#include "plasma_reference.h"

namespace {

void perPixel(benchmark::State& state, int width, int height) {
    state.counters["time_per_pixel"] = benchmark::Counter(
        static_cast<double>(width) * height,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The sketch's frame: per-frame and per-row terms, then a few table reads per pixel.
void PlasmaFrame(benchmark::State& state) {
    const int16_t width = static_cast<int16_t>(state.range(0));
    const int16_t height = static_cast<int16_t>(state.range(1));
    plasma::FrameRenderer renderer(plasma_reference::tables());
    uint16_t line[plasma::kMaxWidth];
    uint32_t frames = 0;
    for (auto _ : state) {
        renderer.beginFrame(plasma::phaseOf(frames++), width / 2, height / 2, width);
        for (int16_t y = 0; y < height; ++y) {
            renderer.renderRow(y, line);
            benchmark::DoNotOptimize(line);
        }
    }
    perPixel(state, width, height);
}

// The same frame by the plain per-pixel rule, for comparison.
void PlasmaFramePerPixelRule(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    uint32_t frames = 0;
    for (auto _ : state) {
        const uint8_t t = plasma::phaseOf(frames++);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                benchmark::DoNotOptimize(plasma_reference::pixel(plasma_reference::tables(), t,
                                                                 width / 2, height / 2, x, y));
            }
        }
    }
    perPixel(state, width, height);
}

BENCHMARK(PlasmaFrame)->Args({320, 240})->Args({480, 320})->Unit(benchmark::kMicrosecond);
BENCHMARK(PlasmaFramePerPixelRule)
    ->Args({320, 240})
    ->Args({480, 320})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
