// Turns a sketch's .ino files into one C++ file as the Arduino IDE does: the
// main file first, the others in alphabetical order, Arduino.h included at the
// top, prototypes for the functions they define inserted before the first
// function (within the #if blocks the functions sit in), and #line directives so
// that compiler messages name the user's files and lines. Default arguments
// move from a definition to its prototype.
#pragma once
#include <string>
#include <vector>

namespace sketch {

struct InoFile {
    std::string path;  // as it should appear in compiler messages
    std::string text;
};

// files[0] is the main file; the others are taken in the order given.
std::string preprocessIno(const std::vector<InoFile>& files);

}  // namespace sketch
