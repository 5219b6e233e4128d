// Screenshots of the panel: on request, numbered by the S key, and the
// comparison with the expected screenshot when the run ends.
#include <cerrno>
#include <cstdio>
#include <string>

#include "zepa_image.h"
#include "zepa_state.h"

namespace zepa {
namespace {

using namespace detail;

// Numbered screenshots run from zepa-000.bmp to zepa-99999.bmp.
constexpr int32_t kLargestScreenshotNumber = 99999;

RgbImage panelImage() { return toRgbImage(pixels.data(), width, height); }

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

void reportDifference(const std::string& path, const RgbImage& actual, const RgbImage& expected) {
    const ImageDifference difference = compareImages(actual, expected);
    if (difference.sizeDiffers) {
        std::fprintf(stderr, "zepa: screenshot differs from %s: the panel is %dx%d, the file %dx%d\n", path.c_str(),
                     actual.width, actual.height, expected.width, expected.height);
        noteFailure(kExitScreenshotDiffers);
        return;
    }
    if (difference.pixels == 0) return;
    const std::string diffPath = differencePath(path);
    const bool written = writeImage(diffPath, differencePicture(actual, expected));
    std::fprintf(stderr, "zepa: screenshot differs from %s: %zu pixels in (%d,%d)-(%d,%d); %s %s\n", path.c_str(),
                 difference.pixels, difference.left, difference.top, difference.right, difference.bottom,
                 written ? "difference in" : "could not write", diffPath.c_str());
    noteFailure(kExitScreenshotDiffers);
}

}  // namespace

bool saveScreenshot(const char* path) {
    if (width <= 0 || height <= 0) return false;
    return writeImage(path, panelImage());
}

namespace detail {

void saveNumberedScreenshot() {
    std::string name;
    FILE* file = width > 0 && height > 0 ? createNumberedFile(name) : nullptr;
    if (file && writeBmpTo(file, panelImage())) {
        std::fprintf(stderr, "zepa: saved %s\n", name.c_str());
    } else {
        std::fprintf(stderr, "zepa: could not write %s\n", name.empty() ? "a numbered screenshot" : name.c_str());
    }
}

void checkExpectedScreenshot() {
    const std::string& path = options.expectScreenshotPath;
    if (path.empty()) return;
    RgbImage expected;
    if (!readImage(path, expected)) {
        std::fprintf(stderr, "zepa: cannot read expected screenshot %s\n", path.c_str());
        noteFailure(kExitExpectedUnreadable);
        return;
    }
    reportDifference(path, panelImage(), expected);
}

}  // namespace detail
}  // namespace zepa
