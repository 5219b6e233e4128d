// Parsing the zepa-sketch command line.
#include "command_line.h"

#include <cstring>

namespace sketch {

// Turns the argument vector into a CommandLine in one left-to-right pass, where options that take
// a value advance the index past it. Parsing ends early at "--", which hands the remainder to the
// sketch's program, and at --preprocess, which takes the remainder as input files. A false result
// comes with a message in error.
const char kUsage[] =
    "usage: zepa-sketch [--board 2.8|3.5] [--libraries DIR]... [--build-only] [--verbose] SKETCH [-- RUN OPTIONS...]\n"
    "  SKETCH         an Arduino sketch folder, an .ino or .cpp file, or a PlatformIO project folder\n"
    "  --board B      the board to build for: 2.8 (default) or 3.5\n"
    "  --libraries D  another folder of Arduino libraries (may be repeated)\n"
    "  --build-only   build, print the program's path and exit\n"
    "  --verbose      show the build steps and the compiler's commands\n"
    "  -- OPTIONS     passed to the sketch's program (--headless, --scale N, --exit-after MS, ...)\n";

namespace {

// Leaves board unchanged when the value is not recognised.
bool parseBoard(const std::string& value, Board& board) {
    if (value == "2.8" || value == "28") {
        board = Board::Board28;
        return true;
    }
    if (value == "3.5" || value == "35") {
        board = Board::Board35;
        return true;
    }
    return false;
}

}  // namespace

const char* boardLabel(Board board) { return board == Board::Board35 ? "3.5" : "2.8"; }

bool parseCommandLine(int argc, char** argv, CommandLine& out, std::string& error) {
    out = CommandLine{};
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // An option that needs a value but comes last fails this test and ends up reported as
        // unknown.
        const bool hasValue = i + 1 < argc;
        if (argument == "--") {
            // For "--board 3.5 demo -- --headless", "--" is at index 4, so runOptions receives
            // just "--headless".
            out.runOptions.assign(argv + i + 1, argv + argc);
            break;
        }
        if (argument == "--help" || argument == "-h") {
            out.help = true;
        } else if (argument == "--board" && hasValue) {
            if (!parseBoard(argv[++i], out.board)) {
                error = std::string("unknown board ") + argv[i] + " (expected 2.8 or 3.5)";
                return false;
            }
        } else if (argument == "--libraries" && hasValue) {
            out.libraryFolders.push_back(argv[++i]);
        } else if (argument == "--build-only") {
            out.buildOnly = true;
        } else if (argument == "--verbose") {
            out.verbose = true;
        } else if (argument == "--preprocess" && i + 2 < argc) {
            // At least one input is guaranteed here. Returning at once skips the check for a
            // sketch, which this mode does not need.
            out.preprocessOutput = argv[++i];
            out.preprocessInputs.assign(argv + i + 1, argv + argc);
            return true;
        } else if (argument[0] == '-') {
            // Known options were matched earlier, so whatever still starts with a dash is refused.
            error = "unknown option " + argument;
            return false;
        } else if (out.sketch.empty()) {
            out.sketch = argument;
        } else {
            error = "more than one sketch given (" + out.sketch + ", " + argument + "); run options go after --";
            return false;
        }
    }
    // Help needs no sketch, but it does not stop the parsing, so a bad option after --help still
    // fails.
    if (out.sketch.empty() && !out.help) {
        error = "no sketch given";
        return false;
    }
    return true;
}

}  // namespace sketch
