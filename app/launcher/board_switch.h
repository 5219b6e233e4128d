// Restarting the program as the other board's build.
#pragma once

namespace launcher {

// Replaces this process with the other build's executable from this program's directory
// (found through the system when the program was started through PATH), handing it this
// run's options (zepa::continuationArguments) and file (a path, or "" for none). Returns only when that
// executable does not exist; ends the process with status 1 when it cannot be started.
void switchBoard(const char* file);

}  // namespace launcher
