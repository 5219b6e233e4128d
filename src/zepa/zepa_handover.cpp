// Handing a run over to another program that continues it (the other board's build).
#include <algorithm>
#include <string>
#include <vector>

#include "Arduino.h"
#include "zepa_state.h"

namespace zepa {

std::vector<std::string> continuationArguments() {
    using detail::options;
    std::vector<std::string> arguments{"--scale", std::to_string(options.scale)};
    if (options.headless) arguments.emplace_back("--headless");
    if (!options.screenshotPath.empty()) {
        arguments.insert(arguments.end(), {"--screenshot", options.screenshotPath});
    }
    if (options.exitAfterMs >= 0) {
        const int64_t remaining = std::max<int64_t>(0, options.exitAfterMs - static_cast<int64_t>(millis()));
        arguments.insert(arguments.end(), {"--exit-after", std::to_string(remaining)});
    }
    return arguments;
}

void handOver() {
    detail::options.screenshotPath.clear();
    shutdown();
}

}  // namespace zepa
