// The firmware viewer screen end to end, and bad files that must give a screen, not a crash.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "launcher_run.h"
#include "test_bytes.h"

namespace {

using lt::Board;

constexpr uint16_t kFirmwareBar = 0xC8A4;

using lt::littleEndian;

// path as the launcher prints it: the control bytes that the tests' names use, escaped.
std::string escaped(std::string path) {
    // Each raw entry is one byte, and no replacement text contains one of these bytes, so the
    // order of the passes does not matter. A backslash already in the path is left alone.
    const std::pair<std::string, std::string> kEscapes[] = {{"\x01", "\\x01"}, {"\x07", "\\x07"}, {"\x1B", "\\x1b"},
                                                            {"\n", "\\x0a"}, {"\x7F", "\\x7f"}};
    for (const auto& [raw, shown] : kEscapes) {
        // The search goes on behind the inserted text. For the name ending in \x07 and a newline,
        // the two bytes become the eight characters \x07\x0a, with .bin still after them.
        for (size_t at = path.find(raw); at != std::string::npos; at = path.find(raw, at + shown.size())) {
            path.replace(at, raw.size(), shown);
        }
    }
    return path;
}

// An image of 12 segments of 16 bytes each: flash DOUT 8MB, chip id 0.
std::string twelveSegmentImage() {
    // The header is 4 + 4 + 16 = 24 bytes. 0x0C is the segment count, and the bytes 0x03 and 0x3F
    // are what the screen reports as DOUT 8MB.
    std::string image = std::string("\xE9\x0C\x03\x3F", 4) + littleEndian(0x400812A4, 4) + std::string(16, '\0');
    // A segment is its load address, its length and then the data: 8 + 16 = 24 bytes, so the whole
    // image has 24 + 12 * 24 = 312 bytes.
    for (uint32_t i = 0; i < 12; ++i) image += littleEndian(0x3F400000 + 0x100 * i, 4) + littleEndian(16, 4) + std::string(16, 'd');
    return image;
}

std::vector<lt::InfoLine> closingLines() {
    return {{"", 0xFFFF}, {"Running .bin files is coming in ZEPA phase 2.", 0x07FF}, {"Tap or press M for the menu.", 0x7BEF}};
}

class FirmwareViewerTest : public testing::TestWithParam<const Board*> {
protected:
    const Board& board() const { return *GetParam(); }

    lt::Run show(const std::vector<std::string>& files, int exitAfterMs = 300) {
        return lt::runHeadless(dir, {board().program, "", files, exitAfterMs, ""});
    }

    void expectScreen(const lt::Run& run, const std::vector<lt::InfoLine>& lines) {
        ASSERT_TRUE(run.screen) << run.screenError;
        EXPECT_EQ(lt::differences(lt::expectedInfoScreen(board(), "ESP32 FIRMWARE", kFirmwareBar, lines), *run.screen),
                  "");
    }

    zt::TempDir dir;
};

TEST_P(FirmwareViewerTest, ImageSummaryFillsTheScreen) {
    const std::string image = twelveSegmentImage();
    const std::string path = dir.file("app.bin");
    zt::writeFile(path, image);
    std::vector<lt::InfoLine> lines = {{"app.bin", 0xFFE0},
                                       {"Size: " + std::to_string(image.size()) + " bytes", 0xFFFF},
                                       {"Segments: 12   Entry: 0x400812A4", 0xFFFF},
                                       {"Flash: DOUT 8MB   Chip id: 0 (ESP32)", 0xFFFF}};
    // Four of the twelve segments get no line: the list is expected to stop after seg 7 at
    // 0x3F400700, though the summary above still says 12.
    for (int i = 0; i < 8; ++i) {
        char address[16];
        snprintf(address, sizeof address, "0x%08X", 0x3F400000 + 0x100 * i);
        lines.push_back({"  seg " + std::to_string(i) + "  " + address + "  16 bytes", 0x9CF3});
    }
    for (const lt::InfoLine& line : closingLines()) lines.push_back(line);
    const lt::Run run = show({path});
    EXPECT_EQ(run.messages, (std::vector<std::string>{lt::banner(board()),
                                                      "ZEPA: opened " + path}));
    expectScreen(run, lines);
}

TEST_P(FirmwareViewerTest, OtherFilesAreNotImages) {
    const std::string path = dir.file("photo.png");
    zt::writeFile(path, "\x89PNG\r\n\x1a\n");
    std::vector<lt::InfoLine> lines = {{"photo.png", 0xFFE0},
                                       {"Size: 8 bytes", 0xFFFF},
                                       {"Not an ESP32 app image (no 0xE9 magic).", 0xFD20},
                                       {"In a full flash dump the app image is at 0x10000.", 0x9CF3}};
    for (const lt::InfoLine& line : closingLines()) lines.push_back(line);
    expectScreen(show({path}), lines);
}

TEST_P(FirmwareViewerTest, DirectoriesAndMissingFilesCannotBeOpened) {
    const std::string folder = dir.file("firmware");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    // A folder that exists and a path that was never created must give the same two lines, without
    // the closing ones.
    for (const std::string& name : {std::string("firmware"), std::string("missing.bin")}) {
        expectScreen(show({dir.file(name)}), {{name, 0xFFE0}, {"Could not open the file.", 0xF800}});
    }
}

TEST_P(FirmwareViewerTest, InfoScreenTapGoesToTheMenuOnly) {
    const std::string path = dir.file("app.bin");
    zt::writeFile(path, twelveSegmentImage());
    // The tap lands where the menu has its Plasma tile. Had it also counted on the menu, a third
    // message would follow the banner and the opened line.
    const lt::Point plasma = lt::tileCentre(board(), 1);
    const lt::Run back = lt::runHeadless(dir, {board().program, lt::tap(plasma, 200), {path}, 700, ""});
    EXPECT_EQ(back.messages.size(), 2u);
    ASSERT_TRUE(back.screen) << back.screenError;
    EXPECT_EQ(lt::differences(lt::expectedMenu(board()), *back.screen), "");

    const lt::Run again =
        lt::runHeadless(dir, {board().program, lt::tap(plasma, 200) + lt::tap(plasma, 600), {path}, 1100, ""});
    ASSERT_EQ(again.messages.size(), 3u);
    EXPECT_EQ(again.messages[2], "ZEPA: starting plasma");
}

// Every kind of bad file in one run: each gets its screen, the program runs to its exit time.
TEST_P(FirmwareViewerTest, BadFilesNeverStopTheProgram) {
    std::vector<std::string> files;
    auto add = [&](const std::string& name, const std::string& contents) {
        files.push_back(dir.file(name));
        zt::writeFile(files.back(), contents);
    };
    // The length 4 is needed because the literal holds NUL bytes. The header promises 8 segments,
    // more than any file built from it contains.
    const std::string header = std::string("\xE9\x08\x00\x00", 4) + littleEndian(0, 4) + std::string(16, '\0');
    // The segment's data would begin at 24 + 8 = 32. Added in 32 bits, 32 + 0xFFFFFFF8 gives 24,
    // the same segment header again; 0xFFFFFFF0 in the next file gives 16, inside the image
    // header.
    add("wrap.bin", header + littleEndian(0x3F400020, 4) + littleEndian(0xFFFFFFF8, 4));
    add("backwards.bin", header + littleEndian(0x3F400020, 4) + littleEndian(0xFFFFFFF0, 4));
    add("count.bin", std::string("\xE9\xFF\xFF\xFF", 4) + std::string(20, '\xFF'));
    add("empty", "");
    add(std::string(200, 'n') + ".bin", header);
    add("\x01\x7F\xFE name.bin", header);
    add("\x1B]2;title\x07\n.bin", header);
    std::mt19937 generator(7);
    std::string noise(4096, '\0');
    for (char& byte : noise) byte = static_cast<char>(generator());
    // With the magic byte in front, the noise is read as an image instead of being turned away at
    // once.
    noise[0] = '\xE9';
    add("noise.bin", noise);
    add("huge.bin", header);
    // truncate extends the file to 3221225472 bytes, more than a signed 32-bit size can hold.
    ASSERT_EQ(truncate(files.back().c_str(), 3LL * 1024 * 1024 * 1024), 0);
    // The folder goes last because the exit screenshot shows the file opened last.
    files.push_back(dir.path());

    const lt::Run run = show(files, 1500);
    EXPECT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_FALSE(run.result.timedOut);
    // One banner and one line per file. The newline inside a name would break its message in two
    // if it were not escaped. The loop below relies on this size.
    ASSERT_EQ(run.messages.size(), files.size() + 1);
    // Control bytes in names reach the terminal escaped; other bytes as they are.
    for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(run.messages[i + 1], "ZEPA: opened " + escaped(files[i]));
    }
    const std::string folderName = std::filesystem::path(dir.path()).filename().string();
    expectScreen(run, {{folderName, 0xFFE0}, {"Could not open the file.", 0xF800}});
}

INSTANTIATE_TEST_SUITE_P(Boards, FirmwareViewerTest, testing::Values(&lt::kBoard28, &lt::kBoard35),
                         lt::boardName);

}  // namespace
