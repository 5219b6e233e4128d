// A no-change rebuild and start: zepa-sketch on a sketch it has built before,
// the program run headless until its first service pass. The cache lives in a
// folder of the benchmark's own; the first build happens before measuring.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

int runQuietly(const std::string& sketch) {
    const pid_t child = fork();
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        execl(ZEPA_SKETCH, ZEPA_SKETCH, sketch.c_str(), "--", "--headless", "--exit-after", "0", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void unchangedSketch(benchmark::State& state, const char* name) {
    char cache[] = "/tmp/zepa-sketch-bench-XXXXXX";
    if (!mkdtemp(cache)) {
        state.SkipWithError("cannot make a cache folder");
        return;
    }
    setenv("XDG_CACHE_HOME", cache, 1);
    const std::string sketch = std::string(SKETCH_FIXTURES) + "/" + name;
    if (runQuietly(sketch) != 0) {
        state.SkipWithError("the first build failed");
        return;
    }
    for (auto _ : state) {
        if (runQuietly(sketch) != 0) state.SkipWithError("a run failed");
    }
    std::filesystem::remove_all(cache);
}

BENCHMARK_CAPTURE(unchangedSketch, InoSketch, "InoRules")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(unchangedSketch, PlatformioProject, "PioProject")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
