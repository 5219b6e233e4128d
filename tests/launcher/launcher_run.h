// Running the built launcher programs headless, and what their screens should show.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bmp_reader.h"
#include "expected_screen.h"
#include "process.h"
#include "temp_dir.h"

namespace lt {

// One build, with its menu layout as documented for its panel.
struct Board {
    const char* program;      // the built executable
    const char* siblingFile;  // file name of the other build's executable
    int width;
    int height;
    const char* label;
    const char* otherLabel;
    int gradientRows;
    int titleSize;
    int titleX;
    int subtitleY;
    int tileWidth;
    int tileHeight;
    int columns[2];
    int rows[3];
    int footerX;
    int footerY;
    int tileTitleSize;
};

extern const Board kBoard28;
extern const Board kBoard35;

// The tiles in menu order: the five demos, then the switch tile.
struct TileText {
    const char* id;  // demo id; null for the switch tile
    const char* title;
    const char* subtitle;
    uint16_t accent;
};
extern const TileText kTiles[6];

struct Point {
    int x;
    int y;
};
Point tileCentre(const Board& board, int tile);

ExpectedScreen expectedMenu(const Board& board);

struct InfoLine {
    std::string text;
    uint16_t colour;
};
ExpectedScreen expectedInfoScreen(const Board& board, const std::string& title, uint16_t barColour,
                                  const std::vector<InfoLine>& lines);

// Touch-script lines: a press at p from atMs, lifted holdMs later (the launcher acts on a
// release, and a demo's corner hold on how long the finger stays down).
std::string tap(Point p, int atMs, int holdMs = 200);

struct RunRequest {
    std::string program;
    std::string input;               // touch script for --input; none when empty
    std::vector<std::string> files;  // opened files, as plain arguments
    int exitAfterMs = 500;
    std::string cwd;
};

struct Run {
    zt::RunResult result;
    std::optional<zt::BmpImage> screen;  // the exit screenshot
    std::string screenError;
    std::vector<std::string> messages;  // the launcher's own lines on standard output
};

// Runs a program headless (also through a board switch: ZEPA_HEADLESS is set) in dir.
Run runHeadless(const zt::TempDir& dir, const RunRequest& request);

// Starts a program the same way and leaves it running, with argv[0] given: a board switch
// hands over to a program that has no exit time.
std::unique_ptr<zt::ChildProcess> startHeadless(const zt::TempDir& dir, const RunRequest& request,
                                                const std::string& argv0);

// The command line of a running process, argv[0] first.
std::vector<std::string> commandLineOf(pid_t pid);

// A board switch's command line, split: the arguments without "--exit-after MS", and MS
// (-1 when there is none). The time that remains differs from run to run.
struct Handover {
    std::vector<std::string> arguments;
    long long exitAfterMs = -1;
};
Handover handoverOf(pid_t pid);

// The options that a headless run of runHeadless or startHeadless hands on to the other
// build at a board switch, without the exit time.
std::vector<std::string> handedOnOptions(const zt::TempDir& dir);

// The launcher's messages that the tests look for.
std::string banner(const Board& board);
std::string started(const std::string& id);

// "320x240" or "480x320", to name parameterised tests and to print a board.
std::string boardName(const testing::TestParamInfo<const Board*>& info);
void PrintTo(const Board* board, std::ostream* out);

// Lines of standard output that the launcher itself writes (demos write their own banners).
std::vector<std::string> launcherMessages(const std::string& out);

// A copy of program, executable, as dir/name.
std::string copyProgram(const std::string& program, const zt::TempDir& dir, const std::string& name);

std::string directoryOf(const std::string& path);

}  // namespace lt
