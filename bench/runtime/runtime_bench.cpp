// The service pump runs inside every touch query and every delay slice of a
// sketch, so its idle cost must stay tiny and allocate nothing; delay() must
// wait by sleeping, not by spinning. The runtime is started headless with a
// 320x240 panel attached, as a sketch's begin() leaves it.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <new>

#include "Arduino.h"
#include "zepa.h"

namespace {

// Allocations through operator new made while `counting` is set: only inside
// the measured calls, not in the benchmark library around them.
size_t allocations = 0;
bool counting = false;

template <typename Call>
void counted(Call call) {
    counting = true;
    call();
    counting = false;
}

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void BM_IdleService(benchmark::State& state) {
    zepa::service();  // presents the attached panel once; afterwards there is nothing to do
    const size_t before = allocations;
    for (auto _ : state) counted(zepa::service);
    state.counters["allocations_per_call"] = benchmark::Counter(
        static_cast<double>(allocations - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IdleService);

// Wall time per delay(ms) call (real time), and the share of it spent on the CPU.
void BM_Delay(benchmark::State& state) {
    const auto ms = static_cast<uint32_t>(state.range(0));
    const size_t allocationsBefore = allocations;
    const double cpuBefore = processCpuSeconds();
    const double wallBefore = wallSeconds();
    for (auto _ : state) counted([ms] { delay(ms); });
    const double wall = wallSeconds() - wallBefore;
    state.counters["cpu_share"] = wall > 0 ? (processCpuSeconds() - cpuBefore) / wall : 0;
    state.counters["allocations_per_call"] = benchmark::Counter(
        static_cast<double>(allocations - allocationsBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Delay)->Arg(0)->Arg(5)->Arg(100)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

void* operator new(size_t size) {
    allocations += counting;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

// GCC cannot tell that these replace the pair above and warns about the free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

int main(int argc, char** argv) {
    char program[] = "runtime-bench";
    char headless[] = "--headless";
    char* runtimeArgs[] = {program, headless, nullptr};
    zepa::initialize(2, runtimeArgs);
    zepa::attachPanel("ILI9341", 320, 240);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
