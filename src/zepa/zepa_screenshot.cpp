// Screenshots: the framebuffer as an uncompressed 24-bit bottom-up BMP.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "zepa_bmp.h"
#include "zepa_state.h"

namespace zepa {
namespace {

using namespace detail;

constexpr uint32_t kPixelsPerMetre = 2835;
// Numbered screenshots run from zepa-000.bmp to zepa-99999.bmp.
constexpr int32_t kLargestScreenshotNumber = 99999;

void put16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void put32(uint8_t* at, uint32_t value) {
    put16(at, static_cast<uint16_t>(value));
    put16(at + 2, static_cast<uint16_t>(value >> 16));
}

}  // namespace

uint32_t bmpRowSize(int w) { return (static_cast<uint32_t>(w) * 3 + 3) & ~3u; }

std::array<uint8_t, kBmpHeaderSize> bmpHeader(int w, int h) {
    const uint32_t imageSize = bmpRowSize(w) * static_cast<uint32_t>(h);
    std::array<uint8_t, kBmpHeaderSize> header{};
    header[0] = 'B';
    header[1] = 'M';
    put32(&header[2], kBmpHeaderSize + imageSize);
    put32(&header[10], kBmpHeaderSize);
    put32(&header[14], 40);
    put32(&header[18], static_cast<uint32_t>(w));
    put32(&header[22], static_cast<uint32_t>(h));
    put16(&header[26], 1);
    put16(&header[28], 24);
    put32(&header[34], imageSize);
    put32(&header[38], kPixelsPerMetre);
    put32(&header[42], kPixelsPerMetre);
    return header;
}

std::array<uint8_t, 3> bmpPixel(uint16_t colour) {
    const uint32_t red = (colour >> 11) & 0x1F;
    const uint32_t green = (colour >> 5) & 0x3F;
    const uint32_t blue = colour & 0x1F;
    return {static_cast<uint8_t>(blue * 255 / 31), static_cast<uint8_t>(green * 255 / 63),
            static_cast<uint8_t>(red * 255 / 31)};
}

namespace {

// Writes the panel to a file opened for writing and closes it; false when anything failed.
bool writeScreenshot(FILE* file) {
    const auto header = bmpHeader(width, height);
    std::fwrite(header.data(), 1, header.size(), file);
    std::vector<uint8_t> row(bmpRowSize(width), 0);
    for (int y = height - 1; y >= 0; --y) {
        const uint16_t* source = &pixels[static_cast<size_t>(y) * static_cast<size_t>(width)];
        for (int x = 0; x < width; ++x) {
            const auto bytes = bmpPixel(source[x]);
            std::copy(bytes.begin(), bytes.end(), &row[static_cast<size_t>(x) * 3]);
        }
        std::fwrite(row.data(), 1, row.size(), file);
    }
    // A full disk can fail the writes and still close cleanly: check both.
    const bool written = std::ferror(file) == 0;
    return std::fclose(file) == 0 && written;
}

// Creates the first numbered screenshot file that does not exist yet; null when none can be
// created. name is set to the last name tried.
FILE* createNumberedFile(std::string& name) {
    while (screenshotCounter <= kLargestScreenshotNumber) {
        char candidate[32];
        std::snprintf(candidate, sizeof candidate, "zepa-%03d.bmp", static_cast<int>(screenshotCounter++));
        name = candidate;
        FILE* file = std::fopen(candidate, "wbx");
        if (file || errno != EEXIST) return file;
    }
    return nullptr;
}

}  // namespace

bool saveScreenshot(const char* path) {
    if (width <= 0 || height <= 0) return false;
    FILE* file = std::fopen(path, "wb");
    return file && writeScreenshot(file);
}

namespace detail {

void saveNumberedScreenshot() {
    std::string name;
    FILE* file = width > 0 && height > 0 ? createNumberedFile(name) : nullptr;
    if (file && writeScreenshot(file)) {
        std::fprintf(stderr, "zepa: saved %s\n", name.c_str());
    } else {
        std::fprintf(stderr, "zepa: could not write %s\n", name.empty() ? "a numbered screenshot" : name.c_str());
    }
}

}  // namespace detail
}  // namespace zepa
