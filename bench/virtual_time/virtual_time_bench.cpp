// The wall time of a 60-second virtual run (--headless --virtual-time
// --exit-after 60000) of the launcher's menu and of each demo, started from a
// touch script that names it; real time is what counts (the work is in the child).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kScenes[] = {"menu", "touch-paint", "plasma", "starfield", "life", "bubble-pop"};
constexpr const char* kVirtualMinute[] = {"--headless", "--virtual-time", "--exit-after", "60000"};

// A touch script that starts the demo; none for the menu.
std::string sceneScript(const std::string& scene) {
    if (scene == "menu") return "";
    const std::string path = "/tmp/zepa-virtual-time-bench-" + std::to_string(getpid()) + "-" + scene + ".zepatouch";
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return "";
    std::fprintf(file, "# demo: %s\n", scene.c_str());
    std::fclose(file);
    return path;
}

// Runs the program with its output discarded; false when it did not end with status 0.
bool runQuietly(const std::vector<std::string>& args) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return error == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void VirtualMinute(benchmark::State& state, const char* program, const char* scene, bool boardTiming) {
    std::vector<std::string> args{program};
    args.insert(args.end(), std::begin(kVirtualMinute), std::end(kVirtualMinute));
    if (boardTiming) args.insert(args.end(), {"--timing", "board"});
    const std::string script = sceneScript(scene);
    if (!script.empty()) args.push_back(script);
    for (auto _ : state) {
        if (!runQuietly(args)) state.SkipWithError("the run failed");
    }
    if (!script.empty()) std::remove(script.c_str());
}

void registerAll() {
    for (const auto& [board, program] : {std::pair{"28", ZEPA_PROGRAM}, std::pair{"35", ZEPA_35_PROGRAM}}) {
        for (const char* scene : kScenes) {
            for (const bool boardTiming : {false, true}) {
                const std::string name = std::string("VirtualMinute/") + board + "/" + scene + (boardTiming ? "/board" : "/host");
                benchmark::RegisterBenchmark(name.c_str(), VirtualMinute, program, scene, boardTiming)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime()
                    ->Iterations(1);
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
