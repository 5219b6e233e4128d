/*
 * Reads the framebuffer into masks of one flag per pixel and reports where two masks disagree. A
 * Canvas begins a drawing object and fills the framebuffer with kPaper; after drawing,
 * pixelsNotOf(kPaper) gives the painted pixels, and samePixels compares them with a mask built
 * through add and addBox. CaseLog gathers the failed comparisons of a sweep into one verdict.
 * Framebuffer and panel size are shared state held by zepa, so the drawing object must have begun
 * before a default-sized mask is made. A mask is a snapshot that later drawing does not change.
 */
#include "canvas.h"

#include <algorithm>
#include <string>

#include "sketch_harness.h"
#include "zepa.h"

namespace gfxtest {
namespace {

constexpr int kDifferencesShown = 8;
constexpr int kCasesShown = 5;

PixelMask pixelsWhere(bool equal, uint16_t colour) {
    PixelMask mask;
    const uint16_t* pixels = zepa::framebuffer();
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            // Comparing the match with the flag inverts the test when equal is false, so one loop
            // serves both public functions.
            if ((pixels[y * mask.width() + x] == colour) == equal) mask.add(x, y);
        }
    }
    return mask;
}

}  // namespace

PixelMask::PixelMask() : PixelMask(zepa::panelWidth(), zepa::panelHeight()) {}

PixelMask::PixelMask(int width, int height)
    : width_(width), height_(height), bits_(static_cast<size_t>(width) * static_cast<size_t>(height), 0) {}

void PixelMask::add(int64_t x, int64_t y) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) bits_[static_cast<size_t>(y * width_ + x)] = 1;
}

void PixelMask::addBox(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    // Clamping the bounds before looping keeps a huge box as cheap as the panel: -32768 to 32767
    // visits only real columns. Corners in reverse order leave the loop empty and add nothing.
    for (int64_t y = std::max<int64_t>(y0, 0); y <= std::min<int64_t>(y1, height_ - 1); ++y) {
        for (int64_t x = std::max<int64_t>(x0, 0); x <= std::min<int64_t>(x1, width_ - 1); ++x) add(x, y);
    }
}

// Unlike add, this does not check its arguments, so callers must stay within the mask.
bool PixelMask::has(int x, int y) const { return bits_[static_cast<size_t>(y * width_ + x)] != 0; }

int PixelMask::count() const { return static_cast<int>(std::count(bits_.begin(), bits_.end(), 1)); }

PixelMask pixelsOf(uint16_t colour) { return pixelsWhere(true, colour); }
PixelMask pixelsNotOf(uint16_t colour) { return pixelsWhere(false, colour); }

testing::AssertionResult samePixels(const PixelMask& actual, const PixelMask& expected) {
    // The loops below index both masks by the size of the first, so unequal sizes have to be
    // turned away before them.
    if (actual.width() != expected.width() || actual.height() != expected.height()) {
        return testing::AssertionFailure() << "mask sizes differ: " << actual.width() << "x" << actual.height()
                                           << " against " << expected.width() << "x" << expected.height();
    }
    int differences = 0;
    std::string shown;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.has(x, y) == expected.has(x, y)) continue;
            // The count goes on past the limit; only the listing stops, so the message still gives
            // the full total.
            if (differences++ < kDifferencesShown) {
                shown += " (" + std::to_string(x) + "," + std::to_string(y) + ")" +
                         (actual.has(x, y) ? " painted but not expected;" : " expected but not painted;");
            }
        }
    }
    if (differences == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << differences << " pixels differ:" << shown;
}

void CaseLog::fail(const std::string& description, const testing::AssertionResult& why) {
    if (failed_++ < kCasesShown) shown_ += "\n  " + description + ": " + why.message();
}

testing::AssertionResult CaseLog::verdict() const {
    if (failed_ == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << failed_ << " cases failed:" << shown_;
}

std::vector<uint16_t> framebufferCopy() {
    const uint16_t* pixels = zepa::framebuffer();
    return {pixels, pixels + static_cast<size_t>(zepa::panelWidth()) * static_cast<size_t>(zepa::panelHeight())};
}

Canvas::Canvas(int16_t width, int16_t height) : gfx(width, height, "TEST") {
    // begin sizes the framebuffer, so the paper fill has to come after it.
    gfx.begin();
    zt::clearFramebuffer(kPaper);
}

}  // namespace gfxtest
