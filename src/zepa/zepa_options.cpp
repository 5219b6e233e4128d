// Start-up: the runtime's state, the command line and the usage text.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "zepa_printable.h"
#include "zepa_state.h"

namespace zepa::detail {

Options options;
std::string executable;
char** arguments = nullptr;
const char* sketchName = nullptr;
std::vector<uint16_t> pixels;
int16_t width = 0;
int16_t height = 0;
std::string driver = "none";
bool dirty = false;
PanelLook look;
bool windowAnnounced = false;
uint64_t lastPresentMs = 0;
PointerState currentPointer;
ChangeSeen changeSeen;
bool inService = false;
std::deque<int> keys;
int32_t screenshotCounter = 0;
std::vector<ScriptedTouch> script;
size_t nextScripted = 0;
std::deque<std::string> openedFiles;
PlatformHooks hooks;

}  // namespace zepa::detail

namespace zepa {
namespace {

using namespace detail;

constexpr char kUsage[] =
    "ZEPA options:\n"
    "  --scale N          window scale factor (default 2)\n"
    "  --headless         run without a window\n"
    "  --exit-after MS    quit after MS milliseconds\n"
    "  --screenshot PATH  write a BMP of the panel on exit\n"
    "  --input FILE       replay touches; lines are '<ms> down|move X Y' or '<ms> up'\n"
    "  --touch-range X0,X1,Y0,Y1\n"
    "                     raw touch readings at the panel's edges (default 0,4095,0,4095)\n"
    "Keys: S saves a screenshot, Esc quits. Left mouse button is touch.\n";

void usage() { std::fwrite(kUsage, 1, sizeof kUsage - 1, stderr); }

// Ends the program with status 2 after the message and the usage text.
[[noreturn]] void refuse(const char* what, const char* argument) {
    std::fprintf(stderr, "zepa: %s%s\n", what, printableName(argument).c_str());
    usage();
    std::exit(2);
}

[[noreturn]] void unknownOption(const char* argument) { refuse("unknown option ", argument); }

// The number an option's value gives; values out of [lowest, highest] saturate. A value that
// is not a whole decimal number is refused like an unknown option.
long long readNumber(const char* option, const char* value, long long lowest, long long highest) {
    char* end = nullptr;
    const long long number = std::strtoll(value, &end, 10);
    if (end == value || *end != '\0') refuse((std::string(option) + " needs a number, not ").c_str(), value);
    return std::clamp(number, lowest, highest);
}

// Four raw readings 0..4095, comma-separated, nothing else.
bool parseTouchRange(const char* text, TouchRange& range) {
    int values[4];
    int used = 0;
    if (std::sscanf(text, "%d,%d,%d,%d%n", &values[0], &values[1], &values[2], &values[3], &used) != 4 ||
        text[used] != '\0') {
        return false;
    }
    for (const int v : values) {
        if (v < 0 || v > 4095) return false;
    }
    range = {true, static_cast<int16_t>(values[0]), static_cast<int16_t>(values[1]), static_cast<int16_t>(values[2]),
             static_cast<int16_t>(values[3])};
    return true;
}

// Applies one argument; returns how many arguments it consumed (1 or 2).
int applyArgument(int index, int argc, char** argv) {
    const char* argument = argv[index];
    const char* value = index + 1 < argc ? argv[index + 1] : nullptr;
    if (value && std::strcmp(argument, "--scale") == 0) {
        options.scale = static_cast<int32_t>(readNumber(argument, value, 1, INT32_MAX));
        return 2;
    }
    if (std::strcmp(argument, "--headless") == 0) {
        options.headless = true;
        return 1;
    }
    if (value && std::strcmp(argument, "--exit-after") == 0) {
        options.exitAfterMs = readNumber(argument, value, LLONG_MIN, LLONG_MAX);
        return 2;
    }
    if (value && std::strcmp(argument, "--screenshot") == 0) {
        options.screenshotPath = value;
        return 2;
    }
    if (value && std::strcmp(argument, "--input") == 0) {
        options.inputPath = value;
        return 2;
    }
    if (value && std::strcmp(argument, "--touch-range") == 0) {
        if (!parseTouchRange(value, options.touchRange)) refuse("bad value for --touch-range: ", value);
        return 2;
    }
    if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
        usage();
        std::exit(0);
    }
    if (std::strncmp(argument, "-psn_", 5) == 0) return 1;
    if (argument[0] == '-') unknownOption(argument);
    openedFiles.emplace_back(argument);
    return 1;
}

}  // namespace

void initialize(int argc, char** argv) {
    if (argc > 0) {
        executable = argv[0];
        arguments = argv;
        for (int i = 1; i < argc;) i += applyArgument(i, argc, argv);
    }
    if (std::getenv("ZEPA_HEADLESS")) options.headless = true;
    if (!options.inputPath.empty()) loadScriptFrom(options.inputPath.c_str(), 0, true);
}

const char* executablePath() { return executable.c_str(); }

TouchRange touchRange() { return options.touchRange; }

}  // namespace zepa
