/*
 * Turns an opened file into a short list of coloured text lines, handed one by one to a callback,
 * so it knows nothing of the display. The name goes out first, then the size, then either the
 * decoded header with its segments or a note that the file is no image. The read position is
 * shared through the FILE: the length is measured first and the file rewound before the header is
 * read, while the segment list seeks to its own positions.
 */
#include "firmware_summary.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "file_names.h"
#include "screen_style.h"
#include "zepa_script_file.h"

namespace launcher {

namespace {

// ESP32 application image layout (all fields little-endian): a 24-byte image header,
// then segments, each an 8-byte segment header (load address, data length) and its data.
constexpr size_t kImageHeaderSize = 24;
constexpr size_t kSegmentHeaderSize = 8;
constexpr uint8_t kImageMagic = 0xE9;
// Caps the list so that a large segment count cannot flood the screen.
constexpr unsigned kMaxListedSegments = 8;

constexpr const char* kFlashModes[] = {"QIO", "QOUT", "DIO", "DOUT"};
constexpr const char* kFlashSizes[] = {"1MB", "2MB", "4MB", "8MB", "16MB"};
constexpr uint8_t kLastKnownFlashSizeByte = 0x4F;  // 16MB with any frequency bits
constexpr uint16_t kEsp32ChipId = 0;

// A name of 49 bytes or more keeps its first 45 and gains "...", so the result is at most 48 long.
constexpr size_t kMaxNameLength = 48;
constexpr size_t kKeptNameLength = 45;
constexpr size_t kLineSize = 128;

// The header fields that the summary shows, in host byte order and just as the file states them.
struct ImageHeader {
    uint8_t segmentCount;
    uint8_t flashMode;
    uint8_t flashSizeAndFrequency;
    uint32_t entry;
    uint16_t chipId;
};

// Starts at the last byte, the most significant: 20 00 08 40 becomes 0x40080020. count may be at
// most 4, or the top bytes are shifted out.
uint32_t littleEndian(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

// The entry address sits at offset 4 and the chip id at offset 12, so bytes must hold at least 14
// bytes.
ImageHeader decodeImageHeader(const uint8_t* bytes) {
    return ImageHeader{bytes[1], bytes[2], bytes[3], littleEndian(bytes + 4, 4),
                       static_cast<uint16_t>(littleEndian(bytes + 12, 2))};
}

std::string displayedName(const char* path) {
    std::string name = baseName(path);
    if (name.size() > kMaxNameLength) {
        name = name.substr(0, kKeptNameLength) + "...";
    }
    return name;
}

const char* flashModeName(uint8_t mode) {
    return mode < std::size(kFlashModes) ? kFlashModes[mode] : "?";
}

const char* flashSizeName(uint8_t sizeAndFrequency) {
    // The high four bits are the table index: 0x2F gives 2, "4MB". From 0x50 on the index would be
    // 5 or more, past the table's end, hence the limit.
    return sizeAndFrequency <= kLastKnownFlashSizeByte ? kFlashSizes[sizeAndFrequency >> 4] : "?";
}

// Leaves the position at the start, where printImageSummary goes on to read the header. The result
// is -1 when ftell fails.
long fileLength(FILE* file) {
    std::fseek(file, 0, SEEK_END);
    const long length = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    return length;
}

void printHeaderSummary(const ImageHeader& header, const LinePrinter& printLine) {
    char line[kLineSize];
    std::snprintf(line, sizeof line, "Segments: %u   Entry: 0x%08X", unsigned{header.segmentCount},
                  unsigned{header.entry});
    printLine(line, kWhite);
    std::snprintf(line, sizeof line, "Flash: %s %s   Chip id: %u%s", flashModeName(header.flashMode),
                  flashSizeName(header.flashSizeAndFrequency), unsigned{header.chipId},
                  header.chipId == kEsp32ChipId ? " (ESP32)" : "");
    printLine(line, kWhite);
}

// Lists the first segments; the list ends quietly at the first header that is not all there.
// The position is 32-bit like the image format's lengths and wraps with them; the loop is
// bounded by the segment count alone.
void printSegmentList(FILE* file, unsigned segmentCount, const LinePrinter& printLine) {
    const unsigned listed = segmentCount < kMaxListedSegments ? segmentCount : kMaxListedSegments;
    uint32_t position = kImageHeaderSize;
    char line[kLineSize];
    for (unsigned i = 0; i < listed; ++i) {
        uint8_t bytes[kSegmentHeaderSize];
        // Seeking past the end of a file succeeds, so for a length that points beyond it the short
        // read is what stops the list.
        if (std::fseek(file, static_cast<long>(position), SEEK_SET) != 0 ||
            std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) {
            return;
        }
        const uint32_t loadAddress = littleEndian(bytes, 4);
        const uint32_t length = littleEndian(bytes + 4, 4);
        std::snprintf(line, sizeof line, "  seg %d  0x%08X  %u bytes", static_cast<int>(i),
                      unsigned{loadAddress}, unsigned{length});
        printLine(line, kLightGrey);
        // The stated length leaves out the segment's own header: a first segment of 100 bytes at
        // 24 puts the next header at 24 + 100 + 8 = 132.
        position += length + static_cast<uint32_t>(kSegmentHeaderSize);
    }
}

void printNotAnImage(const LinePrinter& printLine) {
    printLine("Not an ESP32 app image (no 0xE9 magic).", kOrange);
    printLine("In a full flash dump the app image is at 0x10000.", kLightGrey);
}

void printImageSummary(FILE* file, const LinePrinter& printLine) {
    char line[kLineSize];
    const long length = fileLength(file);
    uint8_t header[kImageHeaderSize] = {};
    const size_t headerRead = std::fread(header, 1, sizeof header, file);
    std::snprintf(line, sizeof line, "Size: %ld bytes", length);
    printLine(line, kWhite);
    // A file shorter than 24 bytes is refused even when its first byte is the magic, so decoding
    // sees only a complete header.
    if (headerRead == sizeof header && header[0] == kImageMagic) {
        const ImageHeader decoded = decodeImageHeader(header);
        printHeaderSummary(decoded, printLine);
        printSegmentList(file, decoded.segmentCount, printLine);
    } else {
        printNotAnImage(printLine);
    }
}

}  // namespace

// The name is printed before the file is opened, so it also stands above the error line.
void printFirmwareSummary(const char* path, const LinePrinter& printLine) {
    printLine(displayedName(path).c_str(), kYellow);
    FILE* file = zepa::openRegularFile(path);
    if (!file) {
        printLine("Could not open the file.", kRed);
        return;
    }
    printImageSummary(file, printLine);
    std::fclose(file);
    printLine("", kWhite);
    printLine("Running .bin files is coming in ZEPA phase 2.", kCyan);
    printLine(kTapForMenu, kMidGrey);
}

}  // namespace launcher
