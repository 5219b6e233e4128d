// File names, touch-script header lines and the safe opening of opened files.
#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/stat.h>

#include <string>

#include "file_names.h"
#include "zepa_script_file.h"
#include "script_header.h"
#include "process.h"
#include "temp_dir.h"
#include "test_bytes.h"

namespace {

using launcher::baseName;
using launcher::fileArgument;
using launcher::isTouchScriptName;
using launcher::readScriptHeader;
using launcher::siblingPath;

// One input text and the text a function should make of it.
struct Mapping {
    const char* input;
    const char* expected;
};

TEST(BaseName, TakesWhatFollowsTheLastSlash) {
    // A path ending in a slash has an empty name, and one without a slash is its own name.
    const Mapping cases[] = {
        {"/home/ana/scripts/paint.txt", "paint.txt"},
        {"relative/dir/app.bin", "app.bin"},
        {"plain.bin", "plain.bin"},
        {"/", ""},
        {"dir/", ""},
        {"", ""},
        {"a//b", "b"},
        {"/top", "top"},
    };
    for (const Mapping& c : cases) {
        EXPECT_EQ(baseName(c.input), c.expected) << c.input;
    }
}

TEST(TouchScriptName, DecidedByTheEndingInAnyCase) {
    struct Case {
        const char* path;
        bool script;
    };
    // Just the end of the path counts: "notes.txt.bin" ends in .bin, "zepatouch" lacks the dot,
    // and "dir.txt/" ends in a slash. A bare ".txt" still qualifies.
    const Case cases[] = {
        {"paint.txt", true},          {"PAINT.TXT", true},       {"p.TxT", true},
        {".txt", true},               {"/a/b/run.zepatouch", true}, {"run.ZepaTouch", true},
        {".zepatouch", true},         {"x.ZEPATOUCH", true},     {"app.bin", false},
        {"txt", false},               {"notes.txt.bin", false},  {"readme", false},
        {"a.tx", false},              {"zepatouch", false},      {"", false},
        {"picture.png", false},       {"file.text", false},      {"dir.txt/", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isTouchScriptName(c.path), c.script) << c.path;
    }
}

TEST(SiblingPath, LooksInTheDirectoryOfTheProgram) {
    // A program path without a slash falls back to "./". "/ZEPA" does have a directory, the root,
    // so its result must not get that dot.
    const Mapping cases[] = {
        {"/opt/zepa/bin/ZEPA", "/opt/zepa/bin/zepa-35"},
        {"./ZEPA", "./zepa-35"},
        {"build/ZEPA", "build/zepa-35"},
        {"ZEPA", "./zepa-35"},
        {"/ZEPA", "/zepa-35"},
        {"", "./zepa-35"},
    };
    for (const Mapping& c : cases) {
        EXPECT_EQ(siblingPath(c.input, "/zepa-35"), c.expected) << c.input;
    }
}

TEST(FileArgument, NeverLooksLikeAnOption) {
    // Only a dash at the very start needs the "./" prefix, which still names the same file. The
    // empty text stays empty, because "./" would turn it into a directory.
    const Mapping cases[] = {
        {"-life.txt", "./-life.txt"},
        {"--help", "./--help"},
        {"-", "./-"},
        {"life.txt", "life.txt"},
        {"/tmp/-x.txt", "/tmp/-x.txt"},
        {"dir/-x.txt", "dir/-x.txt"},
        {"", ""},
    };
    for (const Mapping& c : cases) {
        EXPECT_EQ(fileArgument(c.input), c.expected) << c.input;
    }
}

class ScriptHeaderTest : public testing::Test {
protected:
    // Each call overwrites the same script file, so cases in a loop do not see each other's lines.
    launcher::ScriptHeader headerOf(const std::string& contents) {
        const std::string path = dir.file("script.txt");
        zt::writeFile(path, contents);
        return readScriptHeader(path.c_str());
    }

    zt::TempDir dir;
};

TEST_F(ScriptHeaderTest, ReadsDemoAndBoardLines) {
    struct Case {
        const char* contents;
        const char* demo;
        const char* board;
    };
    // The rules these cases fix: keys are lower case and directly followed by the colon, "#" is
    // the first non-blank character of its line, and the value is the first word after the colon,
    // with its case kept. A repeated key takes the later value, and header lines may follow touch
    // events.
    const Case cases[] = {
        {"# demo: life\n# board: 3.5\n0 down 1 1\n", "life", "3.5"},
        {"#demo:plasma\n#board:28\n", "plasma", "28"},
        {"   #   demo:   starfield   extra words\n", "starfield", ""},
        {"\t# board:\t2.8\r\n", "", "2.8"},
        {"# demo: life\n# demo: plasma\n", "plasma", ""},
        {"0 down 1 1\n100 up\n# board: 35\n", "", "35"},
        {"# Demo: life\n# BOARD: 3.5\n", "", ""},
        {"# demo:\n# board:   \n", "", ""},
        {"x # demo: life\n", "", ""},
        {"# demos: life\n", "", ""},
        {"# demo: Plasma\n", "Plasma", ""},
        {"", "", ""},
        {"# demo: life", "life", ""},
    };
    for (const Case& c : cases) {
        const launcher::ScriptHeader header = headerOf(c.contents);
        EXPECT_EQ(header.demo, c.demo) << c.contents;
        EXPECT_EQ(header.board, c.board) << c.contents;
    }
}

TEST_F(ScriptHeaderTest, ValuesAreCutAt63Characters) {
    const std::string value(70, 'v');
    // A longer value is shortened, not refused: the last 7 of the 70 characters are dropped.
    EXPECT_EQ(headerOf("# demo: " + value + "\n").demo, value.substr(0, 63));
}

TEST_F(ScriptHeaderTest, ALineIsALineWhateverItsLength) {
    // Text hidden after a long comment is part of that comment, never a header line.
    for (size_t length : {254u, 255u, 256u, 5000u}) {
        // The lengths sit around 256, where a reader taking lines in pieces could go wrong. With
        // 254, the comment is 255 characters long, so a 256-byte fgets buffer would start its next
        // piece exactly at "# board: 35".
        const std::string comment = "#" + std::string(length, 'c');
        EXPECT_EQ(headerOf(comment + "# board: 35\n# demo: life\n").board, "") << length;
        EXPECT_EQ(headerOf(comment + "# board: 35\n# demo: life\n").demo, "life") << length;
    }
}

TEST_F(ScriptHeaderTest, LinesAfterBinaryBytesAreStillRead) {
    // The explicit length is needed because the first byte is NUL; without it the string would be
    // empty.
    const std::string binary("\x00\xff\xe9\x01\n", 5);
    EXPECT_EQ(headerOf(binary + "# board: 3.5\n").board, "3.5");
}

TEST_F(ScriptHeaderTest, UnreadableFilesGiveAnEmptyHeader) {
    const std::string folder = dir.file("folder.txt");
    mkdir(folder.c_str(), 0755);
    const std::string fifo = dir.file("pipe.txt");
    // Nothing writes to this pipe, so an ordinary blocking open for reading would hang the test.
    mkfifo(fifo.c_str(), 0600);
    const std::string device = dir.file("zero.txt");
    // The name ends in .txt but leads to a device that never reaches an end of file.
    symlink("/dev/zero", device.c_str());
    // Above the touch-script size limit: refused unread.
    const std::string huge = dir.file("huge.txt");
    zt::writeFile(huge, "# demo: life\n");
    // Extends the file to one byte over 16 MiB. Its first line is a valid demo line, so an empty
    // result shows that the size was checked before reading.
    ASSERT_EQ(truncate(huge.c_str(), 16LL * 1024 * 1024 + 1), 0);
    for (const std::string& path : {dir.file("missing.txt"), folder, fifo, device, huge}) {
        const launcher::ScriptHeader header = readScriptHeader(path.c_str());
        EXPECT_EQ(header.demo, "") << path;
        EXPECT_EQ(header.board, "") << path;
    }
}

TEST(RegularFile, OnlyRegularFilesOpenAndNothingStaysOpen) {
    zt::TempDir dir;
    const std::string file = dir.file("app.bin");
    zt::writeFile(file, "data");
    const std::string fifo = dir.file("pipe.bin");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // Counted after the files are set up, so a difference at the end can come only from the calls
    // below.
    const int before = lt::openDescriptorCount();

    // On success the caller owns the stream and has to close it.
    FILE* opened = zepa::openRegularFile(file.c_str());
    ASSERT_NE(opened, nullptr);
    fclose(opened);
    // None of these is a regular file: a directory, a pipe without a writer, a missing path and a
    // device. Any descriptor opened to find that out must be closed again before nullptr is
    // returned.
    for (const std::string& path : {dir.path(), fifo, dir.file("missing"), std::string("/dev/null")}) {
        EXPECT_EQ(zepa::openRegularFile(path.c_str()), nullptr) << path;
    }
    // The results do not matter here; the calls put the header reader's success and refusal paths
    // under the same descriptor count.
    readScriptHeader(file.c_str());
    readScriptHeader(fifo.c_str());
    EXPECT_EQ(lt::openDescriptorCount(), before);
}

}  // namespace
