/*
 * Runs the launcher programs in a temporary directory and works out, apart from them, what their
 * screens should show. A request becomes command-line arguments, the program runs, and its exit
 * screenshot and its own output lines come back as a Run, which tests compare with the screens
 * drawn here from the board tables. Runs in one directory use the same screenshot file, so they
 * must follow one another and not overlap. A process left running is examined through /proc
 * instead.
 */
#include "launcher_run.h"

#include <filesystem>
#include <sstream>

namespace lt {

// The initialisers follow the field order of Board. The numbers hang together: with 6-pixel
// characters the size 3 title is 4 * 18 = 72 wide, so it starts at (320 - 72) / 2 = 124, and the
// second column is at 8 + 148 + 8 = 164.
const Board kBoard28 = {ZEPA_PROGRAM, "zepa-35", 320, 240, "2.8in ILI9341 320x240", "3.5in", 44, 3, 124, 34,
                        148, 50, {8, 164}, {48, 106, 164}, 13, 228, 1};
const Board kBoard35 = {ZEPA35_PROGRAM, "ZEPA", 480, 320, "3.5in ST7796 480x320", "2.8in", 60, 4, 192, 50,
                        228, 71, {8, 244}, {64, 143, 222}, 96, 308, 2};

const TileText kTiles[6] = {
    {"touch-paint", "Paint", "finger painting", 0xF81F},
    {"plasma", "Plasma", "touch moves the ripple", 0x07FF},
    {"starfield", "Starfield", "hold to warp", 0xFFFF},
    {"life", "Life", "touch adds cells", 0x07E0},
    {"bubble-pop", "Bubble Pop", "tap the bubbles", 0xFFE0},
    {nullptr, nullptr, "other TRESK board", 0xFD20},
};

namespace {

constexpr uint16_t kTileBody = 0x10A2;

// The parts must already be in range, 0 to 31 for red and blue and 0 to 63 for green: nothing is
// masked, and a larger value would spill into its neighbour.
uint16_t rgb565(int red, int green, int blue) { return static_cast<uint16_t>(red << 11 | green << 5 | blue); }

void drawExpectedTile(ExpectedScreen& screen, const Board& board, int tile, const std::string& title) {
    const int x = board.columns[tile % 2];
    const int y = board.rows[tile / 2];
    const int w = board.tileWidth;
    const int h = board.tileHeight;
    screen.fill(x, y, w, h, kTileBody);
    screen.outline(x, y, w, h, kTiles[tile].accent);
    screen.fill(x, y, 4, h, kTiles[tile].accent);
    screen.text(x + 10, y + h / 2 - 8 * board.tileTitleSize, title, board.tileTitleSize, 0xFFFF);
    screen.text(x + 10, y + h / 2 + 4, kTiles[tile].subtitle, 1, 0x9CF3);
}

}  // namespace

Point tileCentre(const Board& board, int tile) {
    return {board.columns[tile % 2] + board.tileWidth / 2, board.rows[tile / 2] + board.tileHeight / 2};
}

ExpectedScreen expectedMenu(const Board& board) {
    ExpectedScreen screen(board.width, board.height);
    for (int i = 0; i < board.gradientRows; ++i) {
        // Row 0 gets red 240 >> 3 = 30 and green 90 >> 1 = 45. With at most 60 rows both stay
        // positive and within their bits.
        screen.fill(0, i, board.width, 1, rgb565((240 - i) >> 3, (90 - i) >> 1, 1));
    }
    screen.text(board.titleX, 6, "ZEPA", board.titleSize, 0x0000);
    const std::string subtitle = "virtual tresk display";
    screen.text((board.width - 6 * static_cast<int>(subtitle.size())) / 2, board.subtitleY, subtitle, 1, 0x2104);
    // Tile 5 is drawn apart since its title in kTiles is null, and a std::string must not be built
    // from null.
    for (int tile = 0; tile < 5; ++tile) drawExpectedTile(screen, board, tile, kTiles[tile].title);
    drawExpectedTile(screen, board, 5, std::string("Switch to ") + board.otherLabel);
    screen.text(board.footerX, board.footerY, std::string(board.label) + " - M or hold top-right: menu", 1, 0x7BEF);
    return screen;
}

ExpectedScreen expectedInfoScreen(const Board& board, const std::string& title, uint16_t barColour,
                                  const std::vector<InfoLine>& lines) {
    ExpectedScreen screen(board.width, board.height);
    screen.fill(0, 0, board.width, 22, barColour);
    screen.text(6, 4, title, 2, 0xFFFF);
    for (size_t i = 0; i < lines.size(); ++i) {
        screen.text(6, 32 + 12 * static_cast<int>(i), lines[i].text, 1, lines[i].colour);
    }
    return screen;
}

// tap({238, 73}, 200) gives "200 down 238 73" and "400 up". With holdMs 0 both lines carry the
// same time, press first.
std::string tap(Point p, int atMs, int holdMs) {
    std::ostringstream lines;
    lines << atMs << " down " << p.x << " " << p.y << "\n" << atMs + holdMs << " up\n";
    return lines.str();
}

std::string banner(const Board& board) { return std::string("ZEPA launcher (") + board.label + ")"; }

std::string started(const std::string& id) { return "ZEPA: starting " + id; }

std::string boardName(const testing::TestParamInfo<const Board*>& info) {
    return std::to_string(info.param->width) + "x" + std::to_string(info.param->height);
}

// GoogleTest finds this through the namespace of Board; without it a failing parameter would be
// printed as a pointer.
void PrintTo(const Board* board, std::ostream* out) {
    *out << board->width << "x" << board->height;
}

std::vector<std::string> launcherMessages(const std::string& out) {
    std::vector<std::string> messages;
    std::istringstream lines(out);
    // A last line without its newline is taken too, so output read while the program runs can end
    // in a partial message.
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("ZEPA: ", 0) == 0 || line.rfind("ZEPA launcher (", 0) == 0) messages.push_back(line);
    }
    return messages;
}

namespace {

std::string screenshotPath(const zt::TempDir& dir) { return dir.file("exit.bmp"); }

std::vector<std::string> headlessArguments(const zt::TempDir& dir, const RunRequest& request) {
    // Tests reuse a directory for several runs. A picture left by an earlier one would hide that
    // this run wrote none.
    std::filesystem::remove(screenshotPath(dir));
    std::vector<std::string> args{"--headless", "--exit-after", std::to_string(request.exitAfterMs), "--screenshot",
                                  screenshotPath(dir)};
    if (!request.input.empty()) {
        zt::writeFile(dir.file("input.script"), request.input);
        args.insert(args.end(), {"--input", dir.file("input.script")});
    }
    args.insert(args.end(), request.files.begin(), request.files.end());
    return args;
}

zt::RunOptions headlessOptions(const RunRequest& request) {
    zt::RunOptions options;
    options.env = {"ZEPA_HEADLESS=1"};
    options.cwd = request.cwd;
    return options;
}

}  // namespace

Run runHeadless(const zt::TempDir& dir, const RunRequest& request) {
    const std::string screenshot = screenshotPath(dir);
    Run run;
    run.result = zt::runProgram(request.program, headlessArguments(dir, request), headlessOptions(request));
    run.screen = zt::readBmp(screenshot, &run.screenError);
    run.messages = launcherMessages(run.result.out);
    return run;
}

std::unique_ptr<zt::ChildProcess> startHeadless(const zt::TempDir& dir, const RunRequest& request,
                                                const std::string& argv0) {
    // bash takes argv0 as $0 and the rest as "$@". exec puts the program in bash's place, so the
    // child's pid is that of the launcher, as handoverOf needs.
    std::vector<std::string> wrapped{"-c", "exec -a \"$0\" \"$@\"", argv0, request.program};
    const std::vector<std::string> args = headlessArguments(dir, request);
    wrapped.insert(wrapped.end(), args.begin(), args.end());
    return std::make_unique<zt::ChildProcess>("/bin/bash", wrapped, headlessOptions(request));
}

std::vector<std::string> commandLineOf(pid_t pid) {
    const std::string raw = zt::readFile("/proc/" + std::to_string(pid) + "/cmdline");
    std::vector<std::string> args;
    for (size_t start = 0; start < raw.size();) {
        const size_t end = raw.find('\0', start);
        args.push_back(raw.substr(start, end - start));
        start = end + 1;
    }
    return args;
}

Handover handoverOf(pid_t pid) {
    Handover handover;
    const std::vector<std::string> all = commandLineOf(pid);
    for (size_t i = 0; i < all.size(); ++i) {
        // The value is skipped together with its option. An --exit-after with nothing behind it
        // stays among the arguments.
        if (all[i] == "--exit-after" && i + 1 < all.size()) {
            handover.exitAfterMs = std::stoll(all[++i]);
        } else {
            handover.arguments.push_back(all[i]);
        }
    }
    return handover;
}

std::vector<std::string> handedOnOptions(const zt::TempDir& dir) {
    // --scale 2 is expected although headlessArguments does not pass it. The order counts, as the
    // list is compared element by element.
    return {"--scale", "2", "--headless", "--screenshot", screenshotPath(dir)};
}

std::string copyProgram(const std::string& program, const zt::TempDir& dir, const std::string& name) {
    const std::string copy = dir.file(name);
    std::filesystem::copy_file(program, copy, std::filesystem::copy_options::overwrite_existing);
    return copy;
}

std::string directoryOf(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

}  // namespace lt
