// The firmware viewer's lines for crafted ESP32 application images and for files that are not.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "firmware_summary.h"
#include "process.h"
#include "temp_dir.h"
#include "test_bytes.h"

namespace {

// Colours are RGB565: five bits of red, six of green, five of blue, so 0xF800 is pure red. They
// are compared by exact value with what the viewer passes for each line.
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kYellow = 0xFFE0;
constexpr uint16_t kGrey = 0x9CF3;
constexpr uint16_t kOrange = 0xFD20;
constexpr uint16_t kRed = 0xF800;
constexpr uint16_t kCyan = 0x07FF;
constexpr uint16_t kMidGrey = 0x7BEF;

struct Line {
    std::string text;
    uint16_t colour;
    bool operator==(const Line& other) const { return text == other.text && colour == other.colour; }
};

// Lets GoogleTest print a differing line as text and colour instead of raw bytes. The stream goes
// back to decimal so that numbers printed later in the message are not in hex.
std::ostream& operator<<(std::ostream& out, const Line& line) {
    return out << '"' << line.text << "\" 0x" << std::hex << line.colour << std::dec;
}

using Lines = std::vector<Line>;

// Ends the screen of every file that could be opened, image or not. A file that cannot be opened
// gets none of these lines.
const Lines kClosingLines = {
    {"", kWhite},
    {"Running .bin files is coming in ZEPA phase 2.", kCyan},
    {"Tap or press M for the menu.", kMidGrey},
};
const Lines kNotAnImageLines = {
    {"Not an ESP32 app image (no 0xE9 magic).", kOrange},
    {"In a full flash dump the app image is at 0x10000.", kGrey},
};

Lines concat(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

using lt::littleEndian;

// The defaults describe a valid image with one segment. Tests set the leading fields they need, so
// imageHeader({5}) changes the segment count and keeps the rest.
struct ImageHeader {
    uint8_t segments = 1;
    uint8_t flashMode = 2;
    // The upper four bits select the size; the cases below show that the lower four do not affect
    // it.
    uint8_t flashSize = 0x20;
    uint32_t entry = 0x40080404;
    uint16_t chipId = 0;
};

// 24 bytes: common header, then the extended header with the chip id at offset 12;
// bytes 16-23 carry a recognisable pattern.
std::string imageHeader(const ImageHeader& h) {
    return std::string("\xE9", 1) + static_cast<char>(h.segments) + static_cast<char>(h.flashMode) +
           static_cast<char>(h.flashSize) + littleEndian(h.entry, 4) + littleEndian(0xEE, 4) + littleEndian(h.chipId, 2) +
           littleEndian(0, 2) + littleEndian(0x3FFB0000, 4) + littleEndian(0x00000040, 4);
}

// A segment header and length bytes of data (or dataBytes when the data is cut short).
std::string segment(uint32_t address, uint32_t length) {
    // Takes up 8 + length bytes, so segment(0x10, 2) adds 10 bytes to the image.
    return littleEndian(address, 4) + littleEndian(length, 4) + std::string(length, '\x5A');
}

// For images whose stated length does not match the bytes that follow.
std::string segmentHeaderOnly(uint32_t address, uint32_t length) { return littleEndian(address, 4) + littleEndian(length, 4); }

// The address comes in as text, so the expected digits are written out in each test and not
// produced by a second formatter that could share a mistake.
Line segLine(int index, const char* address, uint32_t length) {
    return {"  seg " + std::to_string(index) + "  " + address + "  " + std::to_string(length) + " bytes", kGrey};
}

Line sizeLine(size_t size) { return {"Size: " + std::to_string(size) + " bytes", kWhite}; }

class FirmwareSummaryTest : public testing::Test {
protected:
    Lines summaryOf(const std::string& path) {
        Lines lines;
        // The text is copied into a Line during the callback, so nothing depends on the viewer's
        // buffer afterwards.
        launcher::printFirmwareSummary(path.c_str(),
                                       [&](const char* text, uint16_t colour) { lines.push_back({text, colour}); });
        return lines;
    }

    // The file name matters because it becomes the first line of the summary. Repeated calls with
    // one name overwrite the same file.
    Lines summaryOfContents(const std::string& contents, const std::string& name = "app.bin") {
        const std::string path = dir.file(name);
        zt::writeFile(path, contents);
        return summaryOf(path);
    }

    // Runs once the temporary folder exists, and TearDown runs before it is removed, so the two
    // counts enclose just the test body.
    void SetUp() override { descriptorsBefore = lt::openDescriptorCount(); }
    void TearDown() override { EXPECT_EQ(lt::openDescriptorCount(), descriptorsBefore) << "a file was left open"; }

    zt::TempDir dir;
    int descriptorsBefore = 0;
};

TEST_F(FirmwareSummaryTest, ValidImageShowsHeaderAndSegments) {
    const std::string image = imageHeader({3, 2, 0x2F, 0x40080404, 0}) + segment(0x3F400020, 16) +
                              segment(0x3FFB0000, 40) + segment(0x40080000, 4);
    // The size is 24 bytes of header plus 24, 48 and 12 for the segments with their own headers,
    // 108 in all.
    const Lines expected = concat({{{"app.bin", kYellow},
                                    sizeLine(image.size()),
                                    {"Segments: 3   Entry: 0x40080404", kWhite},
                                    {"Flash: DIO 4MB   Chip id: 0 (ESP32)", kWhite},
                                    segLine(0, "0x3F400020", 16),
                                    segLine(1, "0x3FFB0000", 40),
                                    segLine(2, "0x40080000", 4)},
                                   kClosingLines});
    EXPECT_EQ(summaryOfContents(image), expected);
}

TEST_F(FirmwareSummaryTest, FilesThatAreNotImages) {
    struct Case {
        const char* what;
        std::string contents;
    };
    // 23 bytes is one short of a full header, so the magic byte alone is not enough. The last case
    // is the reverse: a complete header and segment where just the first byte is wrong.
    const Case cases[] = {
        {"empty", ""},
        {"23 bytes with the magic", imageHeader({}).substr(0, 23)},
        {"text", "hello, this is not firmware at all\n"},
        {"other first byte", std::string("\xE8", 1) + imageHeader({}).substr(1) + segment(0, 8)},
    };
    for (const Case& c : cases) {
        const Lines expected = concat({{{"app.bin", kYellow}, sizeLine(c.contents.size())}, kNotAnImageLines, kClosingLines});
        EXPECT_EQ(summaryOfContents(c.contents), expected) << c.what;
    }
}

TEST_F(FirmwareSummaryTest, FlashModeAndSizeNames) {
    struct Case {
        uint8_t mode;
        uint8_t size;
        const char* names;
    };
    // Mode values 0 to 3 have names, and upper size digits 0 to 4 stand for 1, 2, 4, 8 and 16 MB.
    // Anything above shows "?" without affecting the other field: {4, 0x20} gives "? 4MB".
    const Case cases[] = {
        {0, 0x00, "QIO 1MB"}, {1, 0x1F, "QOUT 2MB"}, {2, 0x2F, "DIO 4MB"},  {3, 0x30, "DOUT 8MB"},
        {0, 0x4F, "QIO 16MB"}, {4, 0x20, "? 4MB"},   {0xFF, 0x10, "? 2MB"}, {0, 0x50, "QIO ?"},
        {3, 0xF0, "DOUT ?"},  {9, 0x5F, "? ?"},
    };
    for (const Case& c : cases) {
        // No segments are needed: the flash line is the fourth line, after name, size and segment
        // count.
        const Lines lines = summaryOfContents(imageHeader({0, c.mode, c.size, 0, 0}));
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines[3].text, std::string("Flash: ") + c.names + "   Chip id: 0 (ESP32)");
    }
}

TEST_F(FirmwareSummaryTest, ChipIdAndEntry) {
    struct Case {
        uint16_t chip;
        uint32_t entry;
        const char* segmentsLine;
        const char* flashLine;
    };
    // Chip id 0x0100 is stored as the bytes 00 01, so reading one byte would show 0 (ESP32) and
    // swapping them would show 1. 0xFFFF has to come out as 65535, not as a negative number. Entry
    // addresses are padded to eight digits.
    const Case cases[] = {
        {0, 0x400D1234, "Segments: 0   Entry: 0x400D1234", "Flash: DIO 4MB   Chip id: 0 (ESP32)"},
        {9, 0x00000001, "Segments: 0   Entry: 0x00000001", "Flash: DIO 4MB   Chip id: 9"},
        {0xFFFF, 0xFFFFFFFF, "Segments: 0   Entry: 0xFFFFFFFF", "Flash: DIO 4MB   Chip id: 65535"},
        {0x0100, 0, "Segments: 0   Entry: 0x00000000", "Flash: DIO 4MB   Chip id: 256"},
    };
    for (const Case& c : cases) {
        // A bare header of 24 bytes is the smallest file accepted as an image.
        const std::string image = imageHeader({0, 2, 0x20, c.entry, c.chip});
        const Lines expected = concat({{{"app.bin", kYellow}, sizeLine(24), {c.segmentsLine, kWhite}, {c.flashLine, kWhite}},
                                       kClosingLines});
        EXPECT_EQ(summaryOfContents(image), expected);
    }
}

TEST_F(FirmwareSummaryTest, AtMostEightSegmentsAreListed) {
    std::string image = imageHeader({12, 2, 0x20, 0x40080000, 0});
    // Lengths run from 0 to 11 and every address is different, so a wrong step from one header to
    // the next would show up in the list.
    for (uint32_t i = 0; i < 12; ++i) image += segment(0x40000000 + i, i);
    const Lines lines = summaryOfContents(image);
    // The count line repeats the header's 12 even though the list stops at 8.
    EXPECT_EQ(lines[2].text, "Segments: 12   Entry: 0x40080000");
    ASSERT_EQ(lines.size(), 4u + 8u + kClosingLines.size());
    for (int i = 0; i < 8; ++i) {
        const std::string address = "0x4000000" + std::to_string(i);
        EXPECT_EQ(lines[4 + i], segLine(i, address.c_str(), static_cast<uint32_t>(i)));
    }
}

TEST_F(FirmwareSummaryTest, ListEndsAtTheFirstIncompleteSegmentHeader) {
    struct Case {
        const char* what;
        std::string image;
        Lines segments;
    };
    // A segment is listed as soon as its 8-byte header is complete, with the length it states,
    // even if the data is missing. In the first case the second segment ends at 24 + 10 + 11 = 45,
    // the end of the file, so the remaining three of the five have no header to read.
    const Case cases[] = {
        {"count past the end", imageHeader({5}) + segment(0x10, 2) + segment(0x20, 3),
         {segLine(0, "0x00000010", 2), segLine(1, "0x00000020", 3)}},
        {"length past the end", imageHeader({4}) + segmentHeaderOnly(0x10, 0x1000) + "abcdefgh",
         {segLine(0, "0x00000010", 0x1000)}},
        {"header cut short", imageHeader({2}) + segment(0x10, 1) + "\x01\x02\x03", {segLine(0, "0x00000010", 1)}},
        {"no segment at all", imageHeader({3}), {}},
        {"length far beyond 4 GB of file", imageHeader({3}) + segmentHeaderOnly(0x10, 0xFFFFF000),
         {segLine(0, "0x00000010", 0xFFFFF000)}},
    };
    for (const Case& c : cases) {
        const Lines lines = summaryOfContents(c.image);
        // Drops the four lines before the segments and the closing lines after them, which leaves
        // the segment list, possibly empty.
        const Lines listed(lines.begin() + 4, lines.end() - static_cast<long>(kClosingLines.size()));
        EXPECT_EQ(listed, c.segments) << c.what;
    }
}

// A position that jumps back must not cause an endless loop: the listing still ends at the segment
// count, here 8 and then 2.
TEST_F(FirmwareSummaryTest, SegmentPositionWrapsIn32Bits) {
    // 24 + 0xFFFFFFF8 + 8 wraps to 24: the first segment header is read again and again.
    const Lines repeated = summaryOfContents(imageHeader({8}) + segmentHeaderOnly(0x3F400020, 0xFFFFFFF8));
    ASSERT_EQ(repeated.size(), 4u + 8u + kClosingLines.size());
    for (int i = 0; i < 8; ++i) EXPECT_EQ(repeated[4 + i], segLine(i, "0x3F400020", 0xFFFFFFF8));

    // 24 + 0xFFFFFFF0 + 8 wraps to 16: the next "segment header" is bytes 16-23 of the image header.
    const Lines backwards = summaryOfContents(imageHeader({2}) + segmentHeaderOnly(0x3F400020, 0xFFFFFFF0));
    ASSERT_EQ(backwards.size(), 4u + 2u + kClosingLines.size());
    // Bytes 16-23 hold 0x3FFB0000 and 0x40 from imageHeader, which now read as address and length.
    EXPECT_EQ(backwards[5], segLine(1, "0x3FFB0000", 0x40));
}

TEST_F(FirmwareSummaryTest, LongNamesAreShortenedToFortyEightCharacters) {
    struct Case {
        std::string name;
        std::string shown;
    };
    const std::string name60 = std::string(56, 'n') + ".bin";
    // A name of 48 characters is shown whole; one more and it becomes 45 characters plus "...",
    // again 48. Unprintable bytes pass through unchanged.
    const Case cases[] = {
        {name60, name60.substr(0, 45) + "..."},
        {std::string(48, 'a'), std::string(48, 'a')},
        {std::string(49, 'b'), std::string(45, 'b') + "..."},
        {std::string(255, 'c'), std::string(45, 'c') + "..."},
        {"\x01\xFF\x7F odd bytes", "\x01\xFF\x7F odd bytes"},
    };
    for (const Case& c : cases) {
        // Empty contents are enough, since the name is printed for files that are not images too.
        const Lines lines = summaryOfContents("", c.name);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], (Line{c.shown, kYellow})) << c.name;
    }
}

TEST_F(FirmwareSummaryTest, UnreadableFilesSayTheyCouldNotBeOpened) {
    const std::string folder = dir.file("folder.bin");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    struct Case {
        std::string path;
        const char* name;
    };
    // The trailing slash leaves an empty name, so the first line is blank but still present.
    const Case cases[] = {
        {dir.file("missing.bin"), "missing.bin"},
        {folder, "folder.bin"},
        {folder + "/", ""},
        {fifo, "fifo"},
    };
    for (const Case& c : cases) {
        // Two lines are the whole screen: no size and no closing lines.
        const Lines expected = {{c.name, kYellow}, {"Could not open the file.", kRed}};
        EXPECT_EQ(summaryOf(c.path), expected) << c.path;
    }
}

TEST_F(FirmwareSummaryTest, HugeFilesShowTheirFullSize) {
    const std::string path = dir.file("dump.bin");
    // The image is written before the file is extended, so its start stays valid and the added
    // part reads as zeros.
    zt::writeFile(path, imageHeader({1}) + segmentHeaderOnly(0x10, 0x20));
    // 5 GiB does not fit in 32 bits; a size cut to 32 bits would show as 1 GiB.
    const off_t size = 5LL * 1024 * 1024 * 1024;  // sparse: costs no disk space
    ASSERT_EQ(truncate(path.c_str(), size), 0);
    const Lines lines = summaryOf(path);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[1], sizeLine(static_cast<size_t>(size)));
    EXPECT_EQ(lines[4], segLine(0, "0x00000010", 0x20));
}

TEST_F(FirmwareSummaryTest, RandomImagesAlwaysGiveAScreen) {
    // The fixed seed produces the same 300 files on every run, so a failure can be repeated.
    std::mt19937 generator(20240611);
    for (int round = 0; round < 300; ++round) {
        // Lengths run from 0 to 199, which includes files shorter than the 24-byte header.
        std::string contents(generator() % 200, '\0');
        for (char& byte : contents) byte = static_cast<char>(generator());
        // Random first bytes would match the magic about once in 256 files, so every second round
        // sets it to reach the segment code with random counts and lengths.
        if (!contents.empty() && round % 2 == 0) contents[0] = '\xE9';
        const Lines lines = summaryOfContents(contents);
        ASSERT_GE(lines.size(), 5u);
        // At most 4 + 8 + 3 = 15 lines, even when a random header claims 255 segments.
        EXPECT_LE(lines.size(), 4u + 8u + kClosingLines.size());
        EXPECT_EQ(lines.back(), kClosingLines.back());
    }
}

}  // namespace
