/*
 * Decodes a 24-bit BMP into a top-down RGB array and maps its pixels back to RGB565. readBmp
 * checks the header and the data length before it copies a pixel, and each rejection goes through
 * fail. The way back works by search: channelFrom looks for the 5- or 6-bit value that scales to a
 * given byte, rgb565 does this for three channels, and count compares the results.
 */
#include "bmp_reader.h"

#include "process.h"

namespace zt {
namespace {

// Reads little-endian, and at + 3 must lie inside data. The cast to uint8_t comes first because a
// signed char of 0x80 or more would spread its sign into the higher bytes.
uint32_t le32(const std::string& data, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(data[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(data[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(data[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(data[at + 3])) << 24;
}

uint16_t le16(const std::string& data, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(data[at]) | static_cast<uint8_t>(data[at + 1]) << 8);
}

std::optional<BmpImage> fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
}

// Inverse of the 8-bit scaling: the channel value whose scaled form is byte.
int channelFrom(uint8_t byte, int maximum) {
    // Scaled values lie at least 4 apart for both 31 and 63, so a byte has one match at most. With
    // maximum 31, byte 131 gives 16 (4080 / 31 rounded down), while 130 gives -1.
    for (int v = 0; v <= maximum; ++v) {
        if (v * 255 / maximum == byte) return v;
    }
    return -1;
}

}  // namespace

uint32_t rgb565ToRgb888(uint16_t colour) {
    const uint32_t r = ((colour >> 11) & 0x1F) * 255 / 31;
    const uint32_t g = ((colour >> 5) & 0x3F) * 255 / 63;
    const uint32_t b = (colour & 0x1F) * 255 / 31;
    return r << 16 | g << 8 | b;
}

uint32_t BmpImage::rgb888(int x, int y) const {
    // There is no bounds check, so x and y must lie inside the picture.
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return static_cast<uint32_t>(rgb[at]) << 16 | static_cast<uint32_t>(rgb[at + 1]) << 8 | rgb[at + 2];
}

uint16_t BmpImage::rgb565(int x, int y) const {
    const uint32_t c = rgb888(x, y);
    const int r = channelFrom(static_cast<uint8_t>(c >> 16), 31);
    const int g = channelFrom(static_cast<uint8_t>(c >> 8), 63);
    const int b = channelFrom(static_cast<uint8_t>(c), 31);
    if (r < 0 || g < 0 || b < 0) return 0xDEAD;  // not a converted RGB565 value; matches no expectation in practice
    return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

int BmpImage::count(uint16_t colour, int x0, int y0, int x1, int y1) const {
    // A negative end stands for the picture's edge. Ends are exclusive: x0 = 0 and x1 = 2 cover
    // two columns.
    if (x1 < 0) x1 = width;
    if (y1 < 0) y1 = height;
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) n += rgb565(x, y) == colour;
    }
    return n;
}

std::optional<BmpImage> readBmp(const std::string& path, std::string* error) {
    const std::string data = readFile(path);
    // Keeps the fixed-offset header reads below inside data. An unreadable file also ends here,
    // since readFile returns an empty string for it.
    if (data.size() < 54) return fail(error, path + ": shorter than a BMP header");
    if (data[0] != 'B' || data[1] != 'M') return fail(error, path + ": no BM signature");
    const auto width = static_cast<int32_t>(le32(data, 18));
    const auto height = static_cast<int32_t>(le32(data, 22));
    if (le16(data, 28) != 24 || le32(data, 30) != 0) return fail(error, path + ": not uncompressed 24-bit");
    if (width <= 0 || height <= 0) return fail(error, path + ": not a bottom-up picture");
    // BMP rows are padded to a multiple of 4 bytes: width 5 needs 15 bytes and takes 16.
    const size_t rowSize = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    const size_t offset = le32(data, 10);
    if (data.size() < offset + rowSize * static_cast<size_t>(height)) return fail(error, path + ": pixel data cut short");
    BmpImage image;
    image.width = width;
    image.height = height;
    image.rgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (int y = 0; y < height; ++y) {
        // The file stores the bottom row first, so y = 0 reads the last stored row.
        const size_t row = offset + rowSize * static_cast<size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const size_t from = row + static_cast<size_t>(x) * 3;
            const size_t to = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
            // Pixels are stored as blue, green, red, hence the reversed offsets.
            image.rgb[to] = static_cast<uint8_t>(data[from + 2]);
            image.rgb[to + 1] = static_cast<uint8_t>(data[from + 1]);
            image.rgb[to + 2] = static_cast<uint8_t>(data[from]);
        }
    }
    return image;
}

}  // namespace zt
