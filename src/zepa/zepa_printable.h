// Text from outside (file names) made safe to print on a terminal.
#pragma once
#include <string>

namespace zepa {

// text with each control byte (below 0x20, and 0x7F) written as \xHH, so that a
// crafted file name cannot drive the terminal it is printed on.
std::string printableName(const std::string& text);

}  // namespace zepa
