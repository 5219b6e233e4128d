// Start-up: the runtime's state, the command line and the usage text.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "zepa_printable.h"
#include "zepa_state.h"

namespace zepa::detail {

// Defines the state that the runtime shares through zepa::detail and fills the options from the
// command line. initialize() walks argv; applyArgument() tries its own options, then the service
// and run options, and reports how many arguments were used, which moves the walk forward.
// Arguments without a leading dash are queued as opened files. A malformed value or unknown option
// ends the program in refuse(), so the steps after the walk see only complete options.
Options options;
std::string executable;
// Points at main's own argv; nothing is copied.
char** arguments = nullptr;
// Only the pointer is kept, so the text must outlive its use here.
const char* sketchName = nullptr;
uint8_t backlight = 255;
// Holds width * height RGB565 values; resizeFramebuffer() changes the three together, and
// framebuffer() returns null while this is empty.
std::vector<uint16_t> pixels;
int16_t width = 0;
int16_t height = 0;
std::string driver = "none";
bool dirty = false;
PanelLook look;
bool windowAnnounced = false;
// presentIfDue() lets no new picture through until 16 ms after this time.
uint64_t lastPresentMs = 0;
PointerState currentPointer;
ChangeSeen changeSeen;
// While this is set, service() adds no step to the virtual clock.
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
    "  --screenshot PATH  write the panel on exit: PNG if PATH ends in .png, else BMP\n"
    "  --input FILE       replay touches; lines are '<ms> down|move X Y' or '<ms> up'\n"
    "  --virtual-time     run on a virtual clock: fast and the same on every run\n"
    "  --timing board     charge each drawing call the board's display bus time\n"
    "  --record FILE      write the mouse's finger as a touch script\n"
    "  --expect-text T    end with status 0 once T is in the serial output\n"
    "  --fail-text T      end with status 3 as soon as T is in the serial output\n"
    "  --expect-screenshot FILE  compare the panel with FILE at the end\n"
    "  --offline          WiFi never connects\n"
    "  --port-offset N    servers on ports below 1024 listen on port+N (default 8000)\n"
    "  --data-dir DIR     the sketch's settings and flash file systems (default $XDG_DATA_HOME/zepa/SKETCH)\n"
    "  --sd-dir DIR       the SD card's folder (default DATA-DIR/sd)\n"
    "  --touch-range X0,X1,Y0,Y1\n"
    "                     raw touch readings at the panel's edges (default 0,4095,0,4095)\n"
    "Keys: S saves a screenshot, Esc quits. Left mouse button is touch.\n";

// The array's size is known, so no strlen() is needed; the minus one leaves out the terminating
// zero.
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
    // strtoll() itself saturates on overflow, so even a huge number reaches the clamp in order:
    // 70000 for --port-offset ends as 65535.
    const long long number = std::strtoll(value, &end, 10);
    // The first test catches text without digits, the second a tail such as "12x". The temporary
    // string lives until refuse() ends the program.
    if (end == value || *end != '\0') refuse((std::string(option) + " needs a number, not ").c_str(), value);
    return std::clamp(number, lowest, highest);
}

// The host services' options: network and storage folders.
bool applyServiceArgument(const char* argument, const char* value) {
    // The assignment doubles as the return value, true for handled.
    if (std::strcmp(argument, "--offline") == 0) return options.offline = true;
    // An option that lacks its value is reported as not handled and ends up in applyArgument() as
    // an unknown option.
    if (!value) return false;
    if (std::strcmp(argument, "--port-offset") == 0) {
        options.portOffset = static_cast<int32_t>(readNumber(argument, value, 0, 65535));
    } else if (std::strcmp(argument, "--data-dir") == 0) {
        options.dataDir = value;
    } else if (std::strcmp(argument, "--sd-dir") == 0) {
        options.sdDir = value;
    } else {
        return false;
    }
    return true;
}

// The options of the run's clock and verdict: a flag, or a text value kept
// once (the last given) or as a list (every one given).
struct RunOption {
    // Each row of the table sets exactly one of the three member pointers, and that choice decides
    // whether a value is consumed.
    const char* name;
    bool Options::*flag;
    std::string Options::*text;
    std::vector<std::string> Options::*texts;
};
constexpr RunOption kRunOptions[] = {
    {"--virtual-time", &Options::virtualTime, nullptr, nullptr},
    {"--record", nullptr, &Options::recordPath, nullptr},
    {"--expect-screenshot", nullptr, &Options::expectScreenshotPath, nullptr},
    {"--expect-text", nullptr, nullptr, &Options::expectTexts},
    {"--fail-text", nullptr, nullptr, &Options::failTexts},
    {"--screenshot", nullptr, nullptr, &Options::screenshotPaths},
};
constexpr char kTimingOption[] = "--timing";
constexpr char kBoardTiming[] = "board";
constexpr char kHostTiming[] = "host";

// Applies one of the run options; returns how many arguments it consumed (0: none of them).
int applyRunOption(const char* argument, const char* value) {
    if (std::strcmp(argument, kTimingOption) == 0 && value) {
        if (std::strcmp(value, kBoardTiming) != 0 && std::strcmp(value, kHostTiming) != 0) {
            refuse("--timing takes board or host, not ", value);
        }
        // "host" clears the flag, so the last --timing given wins.
        options.boardTiming = std::strcmp(value, kBoardTiming) == 0;
        return 2;
    }
    for (const RunOption& option : kRunOptions) {
        if (std::strcmp(argument, option.name) != 0) continue;
        if (option.flag) {
            options.*option.flag = true;
            return 1;
        }
        // An empty value is refused just like a missing one.
        if (!value || value[0] == '\0') unknownOption(argument);
        if (option.text) options.*option.text = value;
        if (option.texts) (options.*option.texts).emplace_back(value);
        return 2;
    }
    return 0;
}

// Four raw readings 0..4095, comma-separated, nothing else.
bool parseTouchRange(const char* text, TouchRange& range) {
    int values[4];
    int used = 0;
    // %n stores the number of characters read but does not count towards the result, so success is
    // 4. The test of text[used] then rejects anything after the fourth number, as in
    // "0,4095,0,4095x"; it runs only when used has been set.
    if (std::sscanf(text, "%d,%d,%d,%d%n", &values[0], &values[1], &values[2], &values[3], &used) != 4 ||
        text[used] != '\0') {
        return false;
    }
    for (const int v : values) {
        // Checked before the casts to int16_t below, which could otherwise fold a large number
        // into the valid range.
        if (v < 0 || v > 4095) return false;
    }
    // Written only once all four values have passed, so a refused text leaves the range as it was.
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
        // The full range is allowed, so a negative time passes through unchanged.
        options.exitAfterMs = readNumber(argument, value, LLONG_MIN, LLONG_MAX);
        return 2;
    }
    if (value && std::strcmp(argument, "--input") == 0) {
        options.inputPath = value;
        return 2;
    }
    // --offline uses one argument even when another follows it; the other service options succeed
    // only with a value and use two.
    if (applyServiceArgument(argument, value)) return value && std::strcmp(argument, "--offline") != 0 ? 2 : 1;
    if (const int used = applyRunOption(argument, value)) return used;
    if (value && std::strcmp(argument, "--touch-range") == 0) {
        if (!parseTouchRange(value, options.touchRange)) refuse("bad value for --touch-range: ", value);
        return 2;
    }
    if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
        usage();
        std::exit(0);
    }
    // macOS can add a -psn_ process serial number when it launches an application; it is skipped.
    if (std::strncmp(argument, "-psn_", 5) == 0) return 1;
    // This has to follow all the known options. It also catches those above that need a value but
    // came last on the line.
    if (argument[0] == '-') unknownOption(argument);
    openedFiles.emplace_back(argument);
    return 1;
}

}  // namespace

void initialize(int argc, char** argv) {
    if (argc > 0) {
        executable = argv[0];
        arguments = argv;
        // "--scale 3 a.txt" advances by 2 and then by 1. applyArgument() never returns 0, so the
        // loop ends.
        for (int i = 1; i < argc;) i += applyArgument(i, argc, argv);
    }
    // Only the variable's presence counts: ZEPA_HEADLESS=0 also turns the window off.
    if (std::getenv("ZEPA_HEADLESS")) options.headless = true;
    // Loaded after the walk, when a repeated --input has settled on its last value.
    if (!options.inputPath.empty()) loadScriptFrom(options.inputPath.c_str(), 0, true);
    openRecording();
    openSerialWatch();
}

const char* executablePath() { return executable.c_str(); }

TouchRange touchRange() { return options.touchRange; }

}  // namespace zepa
