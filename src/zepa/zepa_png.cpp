// PNG files through libpng's simplified interface: 8-bit RGB, no alpha.
#include <png.h>

#include "zepa_image.h"

namespace zepa {
namespace {

// Moves whole pictures between RgbImage and PNG files, with PNG_FORMAT_RGB matching the byte order
// of RgbImage::rgb.
constexpr png_uint_32 kLargestSide = kLargestImageSide;

png_image emptyImage() {
    png_image image{};
    // libpng rejects a structure without its version; the other fields must start at zero.
    image.version = PNG_IMAGE_VERSION;
    return image;
}

}  // namespace

bool writePng(const std::string& path, const RgbImage& source) {
    png_image image = emptyImage();
    image.width = static_cast<png_uint_32>(source.width);
    image.height = static_cast<png_uint_32>(source.height);
    image.format = PNG_FORMAT_RGB;
    // The zero stride tells libpng that the rows are tightly packed.
    const bool written = png_image_write_to_file(&image, path.c_str(), 0, source.rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return written;
}

bool readPng(const std::string& path, RgbImage& target) {
    png_image image = emptyImage();
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // The size is checked before the buffer is allocated from it.
    if (image.width == 0 || image.height == 0 || image.width > kLargestSide || image.height > kLargestSide) {
        png_image_free(&image);
        return false;
    }
    // Must precede PNG_IMAGE_SIZE, which computes the buffer size from the format.
    image.format = PNG_FORMAT_RGB;
    RgbImage read{static_cast<int>(image.width), static_cast<int>(image.height),
                  std::vector<uint8_t>(PNG_IMAGE_SIZE(image))};
    const bool finished = png_image_finish_read(&image, nullptr, read.rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    // The caller's picture stays untouched when decoding fails.
    if (finished) target = std::move(read);
    return finished;
}

}  // namespace zepa
