// The panel as a person sees it: the backlight's brightness, inverted colours
// and a panel whose output is off. Only the window's picture changes; the
// framebuffer, and so every screenshot, keeps what the sketch drew.
#include <algorithm>
#include <array>

#include "zepa_state.h"

namespace zepa {
namespace {

using namespace detail;

constexpr int kRedShift = 11;
constexpr int kGreenShift = 5;
constexpr uint16_t kFiveBits = 0x1F;
constexpr uint16_t kSixBits = 0x3F;

std::vector<uint16_t> seen;

// Each channel scaled by level / 255, through a table per channel width.
class Dimmer {
public:
    explicit Dimmer(uint8_t level) {
        for (uint16_t v = 0; v <= kSixBits; ++v) {
            six_[v] = static_cast<uint16_t>(v * level / 255);
            if (v <= kFiveBits) five_[v] = static_cast<uint16_t>(v * level / 255);
        }
    }
    uint16_t operator()(uint16_t colour) const {
        return static_cast<uint16_t>(five_[colour >> kRedShift] << kRedShift |
                                     six_[(colour >> kGreenShift) & kSixBits] << kGreenShift |
                                     five_[colour & kFiveBits]);
    }

private:
    std::array<uint16_t, kFiveBits + 1> five_{};
    std::array<uint16_t, kSixBits + 1> six_{};
};

bool neutral() { return look.backlight == 255 && !look.inverted && !look.blank; }

}  // namespace

void setBacklight(uint8_t level) {
    look.backlight = level;
    dirty = true;
}

uint8_t backlight() { return look.backlight; }

void setPanelInverted(bool inverted) {
    look.inverted = inverted;
    dirty = true;
}

void setPanelBlank(bool blank, uint16_t blankColour) {
    look.blank = blank;
    look.blankColour = blankColour;
    dirty = true;
}

namespace detail {

const uint16_t* pictureAsSeen() {
    if (neutral()) return pixels.data();
    seen.resize(pixels.size());
    if (look.blank) {
        std::fill(seen.begin(), seen.end(), look.blankColour);
    } else {
        const uint16_t mask = look.inverted ? 0xFFFF : 0x0000;
        std::transform(pixels.begin(), pixels.end(), seen.begin(), [mask](uint16_t c) { return c ^ mask; });
    }
    if (look.backlight != 255) {
        const Dimmer dim(look.backlight);
        std::transform(seen.begin(), seen.end(), seen.begin(), dim);
    }
    return seen.data();
}

}  // namespace detail
}  // namespace zepa
