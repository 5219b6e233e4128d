// BMP files: uncompressed 24-bit, written bottom-up; read bottom-up or top-down.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "zepa_bmp.h"
#include "zepa_image.h"

namespace zepa {
namespace {

// Converts an RgbImage to BMP bytes and back. Writing sends a 54-byte header and then the rows,
// last picture row first, with red and blue swapped; reading loads the whole file and checks its
// header and length before it replaces the caller's image. Header fields are put together byte by
// byte, low byte first, so the host's byte order has no influence. Both directions take their row
// stride from bmpRowSize().
constexpr uint32_t kPixelsPerMetre = 2835;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint16_t kBitsPerPixel = 24;

void put16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void put32(uint8_t* at, uint32_t value) {
    put16(at, static_cast<uint16_t>(value));
    put16(at + 2, static_cast<uint16_t>(value >> 16));
}

// The inner cast to uint8_t matters where char is signed: a byte of 0xFF would otherwise widen to
// 0xFFFFFFFF and swamp the other byte. There is no bounds check, so at + 1 must lie inside bytes.
uint32_t get16(const std::string& bytes, size_t at) {
    return static_cast<uint8_t>(bytes[at]) | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8;
}

uint32_t get32(const std::string& bytes, size_t at) { return get16(bytes, at) | get16(bytes, at + 2) << 16; }

// The file row that holds picture row y (top to bottom).
size_t fileRow(int y, int height, bool topDown) { return static_cast<size_t>(topDown ? y : height - 1 - y); }

}  // namespace

// Width 5 gives (15 + 3) & ~3 = 16, one byte of padding; width 4 gives (12 + 3) & ~3 = 12, none.
uint32_t bmpRowSize(int w) { return (static_cast<uint32_t>(w) * 3 + 3) & ~3u; }

std::array<uint8_t, kBmpHeaderSize> bmpHeader(int w, int h) {
    const uint32_t imageSize = bmpRowSize(w) * static_cast<uint32_t>(h);
    std::array<uint8_t, kBmpHeaderSize> header{};
    header[0] = 'B';
    header[1] = 'M';
    put32(&header[2], kBmpHeaderSize + imageSize);
    put32(&header[10], kBmpHeaderSize);
    put32(&header[14], kInfoHeaderSize);
    put32(&header[18], static_cast<uint32_t>(w));
    // A positive height declares the rows bottom-up, which is the order writeBmpTo() uses.
    put32(&header[22], static_cast<uint32_t>(h));
    put16(&header[26], 1);
    put16(&header[28], kBitsPerPixel);
    put32(&header[34], imageSize);
    put32(&header[38], kPixelsPerMetre);
    put32(&header[42], kPixelsPerMetre);
    return header;
}

std::array<uint8_t, 3> bmpPixel(uint16_t colour) {
    const RgbImage one = toRgbImage(&colour, 1, 1);
    return {one.rgb[2], one.rgb[1], one.rgb[0]};
}

bool writeBmp(const std::string& path, const RgbImage& image) {
    FILE* file = std::fopen(path.c_str(), "wb");
    // writeBmpTo() closes the file, so nothing is left to close here.
    return file && writeBmpTo(file, image);
}

bool writeBmpTo(FILE* file, const RgbImage& image) {
    const auto header = bmpHeader(image.width, image.height);
    std::fwrite(header.data(), 1, header.size(), file);
    // One buffer serves all rows: the loop overwrites only the first width * 3 bytes, so the
    // padding stays zero.
    std::vector<uint8_t> row(bmpRowSize(image.width), 0);
    for (int y = image.height - 1; y >= 0; --y) {
        const uint8_t* source = &image.rgb[static_cast<size_t>(y) * static_cast<size_t>(image.width) * 3];
        for (size_t x = 0; x < static_cast<size_t>(image.width); ++x) {
            std::reverse_copy(source + x * 3, source + x * 3 + 3, &row[x * 3]);
        }
        std::fwrite(row.data(), 1, row.size(), file);
    }
    // A full disk can fail the writes and still close cleanly: check both.
    const bool written = std::ferror(file) == 0;
    // fclose() stands first so that the file is closed even after a failed write.
    return std::fclose(file) == 0 && written;
}

bool readBmp(const std::string& path, RgbImage& image) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened yields an empty string, which the size check rejects.
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (bytes.size() < kBmpHeaderSize || bytes.compare(0, 2, "BM") != 0) return false;
    const auto width = static_cast<int32_t>(get32(bytes, 18));
    const auto signedHeight = static_cast<int32_t>(get32(bytes, 22));
    // INT32_MIN has no positive counterpart, so it becomes 0 and fails the height check below.
    const int height = signedHeight == INT32_MIN ? 0 : std::abs(signedHeight);
    const bool supported = get32(bytes, 14) >= kInfoHeaderSize && get16(bytes, 28) == kBitsPerPixel &&
                           get32(bytes, 30) == 0 && width > 0 && width <= kLargestImageSide && height > 0 &&
                           height <= kLargestImageSide;
    if (!supported) return false;
    const size_t offset = get32(bytes, 10);
    const size_t rowSize = bmpRowSize(width);
    // The offset test must come first, or the subtraction would wrap. Dividing avoids a product
    // that could overflow; a 5 x 2 picture needs 32 bytes after the offset, padding included.
    if (offset > bytes.size() || (bytes.size() - offset) / rowSize < static_cast<size_t>(height)) return false;
    image = RgbImage{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3)};
    for (int y = 0; y < height; ++y) {
        const char* source = &bytes[offset + fileRow(y, height, signedHeight < 0) * rowSize];
        uint8_t* target = &image.rgb[static_cast<size_t>(y) * width * 3];
        for (size_t x = 0; x < static_cast<size_t>(width); ++x) std::reverse_copy(source + x * 3, source + x * 3 + 3, target + x * 3);
    }
    return true;
}

}  // namespace zepa
