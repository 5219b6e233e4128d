#include "board_switch.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "Arduino.h"
#include "board_config.h"
#include "file_names.h"
#include "zepa.h"
#include "zepa_printable.h"

namespace launcher {

namespace {

// Where the system says this program lives; empty when it does not say.
std::string ownLocationFromSystem() {
    char location[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", location, sizeof location - 1);
    return length > 0 ? std::string(location, static_cast<size_t>(length)) : std::string();
}

// This program's path: argv[0] when it names a folder; otherwise (started through PATH)
// what the system says, and argv[0] as the last resort.
std::string ownLocation() {
    const std::string started = zepa::executablePath();
    if (started.find('/') != std::string::npos) {
        return started;
    }
    const std::string fromSystem = ownLocationFromSystem();
    return fromSystem.empty() ? started : fromSystem;
}

// The other build's command line: this run's own options, then the file when there is one.
std::vector<std::string> commandLine(const std::string& target, const char* file) {
    std::vector<std::string> arguments{target};
    for (const std::string& option : zepa::continuationArguments()) {
        arguments.push_back(option);
    }
    const std::string argument = fileArgument(file);
    if (!argument.empty()) {
        arguments.push_back(argument);
    }
    return arguments;
}

}  // namespace

void switchBoard(const char* file) {
    const std::string target = siblingPath(ownLocation().c_str(), kSiblingName);
    const std::string shownTarget = zepa::printableName(target);
    struct stat info;
    if (stat(target.c_str(), &info) != 0) {
        Serial.printf("ZEPA: cannot find %s\n", shownTarget.c_str());
        return;
    }
    std::vector<std::string> arguments = commandLine(target, file);
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    Serial.printf("ZEPA: switching board (%s)\n", shownTarget.c_str());
    zepa::handOver();
    execv(target.c_str(), argv.data());
    const int error = errno;
    Serial.printf("ZEPA: switch failed (%s)\n", std::strerror(error));
    std::exit(1);
}

}  // namespace launcher
