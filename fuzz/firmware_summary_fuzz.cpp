// The firmware viewer's summary of any file: the name and the true size first, then either the
// image header with at most eight segments or the note that it is no image.
#include <string>
#include <vector>

#include "firmware_summary.h"
#include "fuzz_check.h"

namespace {

constexpr unsigned char kImageMagic = 0xE9;
constexpr size_t kImageHeaderSize = 24;
constexpr size_t kMostSegmentLines = 8;

size_t segmentLines(const std::vector<std::string>& lines) {
    size_t count = 0;
    for (const std::string& line : lines) count += line.rfind("  seg ", 0) == 0 ? 1 : 0;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const std::string path = fuzz::writeInput(data, size);
    std::vector<std::string> lines;
    launcher::printFirmwareSummary(path.c_str(), [&](const char* text, uint16_t) { lines.emplace_back(text); });
    fuzz::require(lines.size() >= 3, "name, size and at least one more line");
    fuzz::require(lines[1] == "Size: " + std::to_string(size) + " bytes", "the size is the file's");
    const bool image = size >= kImageHeaderSize && data[0] == kImageMagic;
    if (!image) {
        fuzz::require(lines[2] == "Not an ESP32 app image (no 0xE9 magic).", "a file without the magic is no image");
        return 0;
    }
    const size_t segments = segmentLines(lines);
    fuzz::require(segments <= kMostSegmentLines, "at most eight segments are listed");
    fuzz::require(segments <= data[1], "no more segments than the header counts");
    return 0;
}
