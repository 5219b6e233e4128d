// The launcher's header lines in a touch script: comment lines "# demo: <id>" and
// "# board: <value>" that say which demo the script drives and which board it was made on.
#pragma once
#include <string>

namespace launcher {

struct ScriptHeader {
    std::string demo;   // empty when the script names none
    std::string board;  // empty when the script names none
};

// Reads the whole file, line by line whatever their length; the last line of each kind wins.
// Both empty when it cannot be read as a touch script (see zepa::openScriptFile).
ScriptHeader readScriptHeader(const char* path);

}  // namespace launcher
