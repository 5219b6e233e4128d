#include "board_switch.h"

#include <cerrno>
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

namespace launcher {

void switchBoard(const char* file) {
    const std::string target = siblingPath(zepa::executablePath(), kSiblingName);
    struct stat info;
    if (stat(target.c_str(), &info) != 0) {
        Serial.printf("ZEPA: cannot find %s\n", target.c_str());
        return;
    }
    const std::string argument = fileArgument(file);
    Serial.printf("ZEPA: switching board (%s)\n", target.c_str());
    std::vector<std::string> arguments = zepa::handedOnOptions();
    if (!argument.empty()) arguments.push_back(argument);
    std::vector<char*> argv{const_cast<char*>(target.c_str())};
    for (std::string& each : arguments) argv.push_back(each.data());
    argv.push_back(nullptr);
    zepa::shutdown();
    execv(target.c_str(), argv.data());
    const int error = errno;
    Serial.printf("ZEPA: switch failed (%s)\n", std::strerror(error));
    std::exit(zepa::kExitSwitchFailed);
}

}  // namespace launcher
