// Panel pictures: conversion from RGB565, the file format by name or content,
// and the pixel comparison behind --expect-screenshot.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "zepa_image.h"

namespace zepa {
namespace {

// Converts RGB565 pixels to 8-bit RGB, picks the BMP or PNG code for a file, and locates the
// differences between two pictures. Writing goes by the path's ending, reading by the first bytes
// of the content. differencePicture() applies one pixel index to both pictures without checking
// sizes, so it may be called only when compareImages() has not set sizeDiffers.
constexpr char kPngSuffix[] = ".png";
constexpr char kDiffSuffix[] = "-diff";
constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G'};
constexpr uint8_t kMarked[3] = {255, 0, 0};

// Multiplying before dividing keeps the precision: 16 of 31 gives 4080 / 31 = 131, and 31 gives
// exactly 255.
uint8_t scaled(uint32_t value, uint32_t max) { return static_cast<uint8_t>(value * 255 / max); }

bool startsWithPngSignature(const std::string& path) {
    uint8_t start[sizeof kPngSignature] = {};
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    const size_t read = std::fread(start, 1, sizeof start, file);
    std::fclose(file);
    // A file shorter than the signature gives a short read and so counts as not PNG.
    return read == sizeof start && std::memcmp(start, kPngSignature, sizeof start) == 0;
}

bool samePixel(const RgbImage& a, const RgbImage& b, size_t index) {
    return std::equal(&a.rgb[index * 3], &a.rgb[index * 3 + 3], &b.rgb[index * 3]);
}

}  // namespace

RgbImage toRgbImage(const uint16_t* pixels, int width, int height) {
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    RgbImage image{width, height, std::vector<uint8_t>(count * 3)};
    for (size_t i = 0; i < count; ++i) {
        image.rgb[i * 3] = scaled((pixels[i] >> 11) & 0x1F, 0x1F);
        image.rgb[i * 3 + 1] = scaled((pixels[i] >> 5) & 0x3F, 0x3F);
        image.rgb[i * 3 + 2] = scaled(pixels[i] & 0x1F, 0x1F);
    }
    return image;
}

bool isPngPath(const std::string& path) {
    // sizeof includes the terminating zero, hence the minus one.
    const size_t length = sizeof kPngSuffix - 1;
    if (path.size() < length) return false;
    return std::equal(path.end() - length, path.end(), kPngSuffix,
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

bool writeImage(const std::string& path, const RgbImage& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    return isPngPath(path) ? writePng(path, image) : writeBmp(path, image);
}

bool readImage(const std::string& path, RgbImage& image) {
    return startsWithPngSignature(path) ? readPng(path, image) : readBmp(path, image);
}

ImageDifference compareImages(const RgbImage& actual, const RgbImage& expected) {
    ImageDifference difference;
    if (actual.width != expected.width || actual.height != expected.height) {
        // The pixel count stays 0 here, so a count of 0 alone does not mean equal pictures.
        difference.sizeDiffers = true;
        return difference;
    }
    // The box starts inside out, so the first difference sets all four edges: a single one at (3,
    // 2) gives 3, 2, 3, 2. With no difference the edges keep these starting values and mean
    // nothing.
    difference.left = actual.width;
    difference.top = actual.height;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            if (samePixel(actual, expected, static_cast<size_t>(y) * actual.width + x)) continue;
            ++difference.pixels;
            difference.left = std::min(difference.left, x);
            difference.top = std::min(difference.top, y);
            difference.right = std::max(difference.right, x);
            difference.bottom = std::max(difference.bottom, y);
        }
    }
    return difference;
}

RgbImage differencePicture(const RgbImage& actual, const RgbImage& expected) {
    RgbImage picture = actual;
    // Halving leaves no channel above 127, so the marks at 255 stand out.
    for (uint8_t& channel : picture.rgb) channel /= 2;
    const size_t count = static_cast<size_t>(actual.width) * static_cast<size_t>(actual.height);
    for (size_t i = 0; i < count; ++i) {
        if (!samePixel(actual, expected, i)) std::copy(kMarked, kMarked + 3, &picture.rgb[i * 3]);
    }
    return picture;
}

std::string differencePath(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // The dot must belong to the last path part and not begin it after a slash: "shots.d/run"
    // becomes "shots.d/run-diff", and "out/.shot" becomes "out/.shot-diff".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    if (!hasExtension) return path + kDiffSuffix;
    return path.substr(0, dot) + kDiffSuffix + path.substr(dot);
}

}  // namespace zepa
