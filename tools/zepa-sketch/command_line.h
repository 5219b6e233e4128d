// The zepa-sketch command line.
#pragma once
#include <string>
#include <vector>

namespace sketch {

enum class Board { Board28, Board35 };

struct CommandLine {
    Board board = Board::Board28;
    std::vector<std::string> libraryFolders;  // each --libraries DIR, in order
    bool buildOnly = false;
    bool verbose = false;
    bool help = false;
    std::string sketch;
    std::vector<std::string> runOptions;  // everything after --
    // --preprocess OUT MAIN.ino [OTHER.ino...]: only convert .ino files (used by the build).
    std::string preprocessOutput;
    std::vector<std::string> preprocessInputs;
};

extern const char kUsage[];

// Parses argv; false with the reason in error when the command line is wrong.
bool parseCommandLine(int argc, char** argv, CommandLine& out, std::string& error);

const char* boardLabel(Board board);  // "2.8" or "3.5"

}  // namespace sketch
