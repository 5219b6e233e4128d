// Handing a run over to another program that continues it (the other board's build).
#include <algorithm>
#include <string>
#include <vector>

#include "zepa_state.h"

namespace zepa {
namespace {

using namespace detail;

// Turns the current options back into a command line and then ends this program's part of the run.
// Options with a value become two separate elements, the form the option parser reads. Call
// continuationArguments() before handOver(), which empties the screenshot list that the arguments
// are built from.
void addEach(std::vector<std::string>& arguments, const char* option, const std::vector<std::string>& values) {
    for (const std::string& value : values) arguments.insert(arguments.end(), {option, value});
}

}  // namespace

std::vector<std::string> continuationArguments() {
    std::vector<std::string> arguments{"--scale", std::to_string(options.scale)};
    if (options.headless) arguments.emplace_back("--headless");
    addEach(arguments, "--screenshot", options.screenshotPaths);
    if (options.exitAfterMs >= 0) {
        // With --exit-after 5000 and the clock at 1200 ms, 3800 is passed on. An overdue exit
        // becomes 0, since a negative value means that no limit is handed over.
        const int64_t remaining = std::max<int64_t>(0, options.exitAfterMs - static_cast<int64_t>(clockNowMs()));
        arguments.insert(arguments.end(), {"--exit-after", std::to_string(remaining)});
    }
    if (options.virtualTime) arguments.emplace_back("--virtual-time");
    if (options.boardTiming) arguments.insert(arguments.end(), {"--timing", "board"});
    addEach(arguments, "--expect-text", options.expectTexts);
    addEach(arguments, "--fail-text", options.failTexts);
    if (!options.expectScreenshotPath.empty()) {
        arguments.insert(arguments.end(), {"--expect-screenshot", options.expectScreenshotPath});
    }
    if (options.offline) arguments.emplace_back("--offline");
    // Compared with a freshly built Options, so the default offset is left out.
    if (options.portOffset != Options{}.portOffset) {
        arguments.insert(arguments.end(), {"--port-offset", std::to_string(options.portOffset)});
    }
    if (!options.dataDir.empty()) arguments.insert(arguments.end(), {"--data-dir", options.dataDir});
    if (!options.sdDir.empty()) arguments.insert(arguments.end(), {"--sd-dir", options.sdDir});
    return arguments;
}

void handOver() {
    // Cleared first so that shutdown() finds no screenshot paths; the continuing program received
    // them as arguments.
    options.screenshotPaths.clear();
    shutdown();
}

}  // namespace zepa
