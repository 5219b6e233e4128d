// Pictures of the panel as files: 8-bit RGB images, written and read as BMP or
// PNG by the file name, and compared pixel by pixel.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace zepa {

// Pictures larger than this on a side are refused when read: no panel comes
// near it, and a forged header cannot ask for more memory than it allows.
constexpr int kLargestImageSide = 4096;

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // rows top to bottom, red, green, blue per pixel
};

// RGB565 channels scaled to 8 bits by value * 255 / max, rounding down.
RgbImage toRgbImage(const uint16_t* pixels, int width, int height);

// PNG when the path ends in ".png" (any case), BMP otherwise.
bool isPngPath(const std::string& path);
bool writeImage(const std::string& path, const RgbImage& image);
// Reads a BMP or PNG by its content, whatever its name; false when it cannot.
bool readImage(const std::string& path, RgbImage& image);

bool writeBmp(const std::string& path, const RgbImage& image);
// Writes to a file opened for writing and closes it; false when anything failed.
bool writeBmpTo(FILE* file, const RgbImage& image);
bool readBmp(const std::string& path, RgbImage& image);
bool writePng(const std::string& path, const RgbImage& image);
bool readPng(const std::string& path, RgbImage& image);

struct ImageDifference {
    bool sizeDiffers = false;
    size_t pixels = 0;  // differing pixels; their bounding box, inclusive
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
};
ImageDifference compareImages(const RgbImage& actual, const RgbImage& expected);
// The actual picture dimmed to half, with the differing pixels in pure red.
RgbImage differencePicture(const RgbImage& actual, const RgbImage& expected);
// Where the difference picture of FILE goes: "shot.png" gives "shot-diff.png".
std::string differencePath(const std::string& path);

}  // namespace zepa
