// One Life generation on the 120 x 80 grid of the 3.5-inch panel, started from a
// seeding like the demo's (28 % alive) that has settled for a while, reported per cell.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "life.h"

namespace {

constexpr int kSettleGenerations = 50;

void BM_LifeGeneration(benchmark::State& state) {
    auto grids = std::make_unique<life::Grid[]>(2);
    std::mt19937 generator(42);
    std::bernoulli_distribution alive(0.28);
    for (auto& row : grids[0]) {
        for (uint8_t& cell : row) {
            cell = alive(generator) ? 1 : 0;
        }
    }
    int current = 0;
    auto step = [&] {
        life::nextGeneration(grids[current], grids[1 - current], life::kMaxColumns, life::kMaxRows);
        current = 1 - current;
    };
    for (int i = 0; i < kSettleGenerations; ++i) {
        step();
    }
    for (auto _ : state) {
        step();
        benchmark::DoNotOptimize(grids[current][0][0]);
        benchmark::ClobberMemory();
    }
    const double cells = static_cast<double>(life::kMaxColumns) * life::kMaxRows;
    // Seconds per cell, shown with an SI prefix (n for nanoseconds).
    state.counters["per_cell"] =
        benchmark::Counter(cells, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(static_cast<int64_t>(cells) * state.iterations());
}

}  // namespace

BENCHMARK(BM_LifeGeneration);

BENCHMARK_MAIN();
