// PWM (LEDC): 16 channels, each with a frequency, a resolution and a duty;
// pins attached to a channel follow its duty, and the backlight pin dims the
// window by it.
#include <algorithm>
#include <cstdint>

#include "Arduino.h"
#include "pin_state.h"
#include "zepa.h"

namespace {

using arduino_pins::kPinCount;

constexpr uint8_t kChannels = 16;
constexpr uint8_t kMaxBits = 20;
constexpr uint64_t kSourceClockHz = 80000000;
constexpr uint8_t kNoChannel = 0xFF;
constexpr uint32_t kToneBits = 10;
constexpr uint32_t kAnalogWriteHz = 1000;
constexpr uint8_t kAnalogWriteBits = 8;

struct Channel {
    uint32_t freq = 0;
    // Stays 0 until the channel is set up, which brightness() shows as dark.
    uint8_t bits = 0;
    uint32_t duty = 0;
};

Channel channels[kChannels];
uint8_t pinSlot[kPinCount];        // channel + 1; 0 when the pin is not attached
bool pinAttachedByPin[kPinCount];  // attached with the 3.x calls: numbers name this pin
// Used for pins that analogWrite() attaches later; the overloads taking a pin also change the
// channel that pin already has.
uint8_t analogBits = kAnalogWriteBits;
uint32_t analogFreq = kAnalogWriteHz;

// The pin must be below kPinCount; callers check this first. Storing channel + 1 lets the
// zero-initialised table mean that nothing is attached.
uint8_t channelOfPin(uint8_t pin) { return pinSlot[pin] == 0 ? kNoChannel : pinSlot[pin] - 1; }

bool validSetting(uint32_t freq, uint8_t bits) {
    // The shift is done in 64 bits because a high frequency at 20 bits overflows 32. 5000 Hz at 8
    // bits needs 1280000 and passes; at 14 bits it needs 81920000, above the 80000000 source
    // clock, and is refused.
    return freq > 0 && bits >= 1 && bits <= kMaxBits && (uint64_t{freq} << bits) <= kSourceClockHz;
}

// 0 dark .. 255 full; a duty of 2^bits - 1 or more is fully on.
uint8_t brightness(const Channel& channel) {
    if (channel.bits == 0) return 0;
    const uint64_t full = uint64_t{1} << channel.bits;
    if (channel.duty + 1 >= full) return 255;
    // At 8 bits a duty of 128 gives 128 * 255 / 256 = 127.
    return static_cast<uint8_t>(channel.duty * 255 / full);
}

// Has to follow a change of duty or attachment for the window to show it. Only the backlight pin
// has a visible effect; other attached pins are passed over.
void showOnPins(uint8_t channel) {
    for (uint8_t pin = 0; pin < kPinCount; ++pin) {
        if (channelOfPin(pin) == channel && arduino_pins::isBacklight(pin)) zepa::setBacklight(brightness(channels[channel]));
    }
}

// The slot is written before showOnPins(), which finds pins through it, so the pin takes on the
// channel's present duty at once. A pin follows one channel at a time, while a channel may drive
// several pins.
void attach(uint8_t pin, uint8_t channel, bool byPin) {
    pinSlot[pin] = static_cast<uint8_t>(channel + 1);
    pinAttachedByPin[pin] = byPin;
    arduino_pins::handToLedc(pin);
    showOnPins(channel);
}

// A number given to the calls below: a pin attached with the 3.x calls names
// that pin's channel; otherwise it is a channel number.
uint8_t channelOf(uint8_t pinOrChannel) {
    // If ledcAttach() gave pin 4 channel 0, the number 4 means channel 0 here; without that
    // attachment it means channel 4.
    if (pinOrChannel < kPinCount && pinAttachedByPin[pinOrChannel]) return channelOfPin(pinOrChannel);
    return pinOrChannel < kChannels ? pinOrChannel : kNoChannel;
}

bool channelInUse(uint8_t channel) {
    return std::find(std::begin(pinSlot), std::end(pinSlot), channel + 1) != std::end(pinSlot);
}

void writeChannel(uint8_t channel, uint32_t duty) {
    // The ceiling is 2^bits rather than 2^bits - 1, so at 8 bits a duty of 300 is stored, and read
    // back, as 256.
    channels[channel].duty = std::min<uint32_t>(duty, uint32_t{1} << channels[channel].bits);
    showOnPins(channel);
}

uint8_t freeChannel() {
    for (uint8_t channel = 0; channel < kChannels; ++channel) {
        // A nonzero frequency also marks a channel as taken, so one prepared by ledcSetup() but
        // still without a pin is not overwritten.
        if (!channelInUse(channel) && channels[channel].freq == 0) return channel;
    }
    return kNoChannel;
}

}  // namespace

// Returns 0 and leaves the channel untouched when the setting is refused; otherwise the duty
// starts again from 0.
uint32_t ledcSetup(uint8_t channel, uint32_t freq, uint8_t bits) {
    if (channel >= kChannels || !validSetting(freq, bits)) return 0;
    channels[channel] = Channel{freq, bits, 0};
    return freq;
}

void ledcAttachPin(uint8_t pin, uint8_t channel) {
    // Passing false keeps later calls addressing this channel by its own number, not by the pin.
    if (pin < kPinCount && channel < kChannels) attach(pin, channel, false);
}

void ledcDetachPin(uint8_t pin) { ledcDetach(pin); }

// All checks come before the first change, so a refused call alters neither pin nor channel. The
// duty is reset before attach() shows it, so a backlight pin goes dark until the next write.
bool ledcAttachChannel(uint8_t pin, uint32_t freq, uint8_t bits, uint8_t channel) {
    if (pin >= kPinCount || channel >= kChannels || !validSetting(freq, bits)) return false;
    channels[channel] = Channel{freq, bits, 0};
    attach(pin, channel, true);
    return true;
}

bool ledcAttach(uint8_t pin, uint32_t freq, uint8_t bits) {
    if (pin >= kPinCount) return false;
    // A pin that is already attached keeps its channel, so repeated calls do not use up further
    // ones.
    const uint8_t channel = pinSlot[pin] != 0 ? channelOfPin(pin) : freeChannel();
    return channel != kNoChannel && ledcAttachChannel(pin, freq, bits, channel);
}

// Also called by pinMode() when LEDC holds the pin, which returns it to digital use. False means
// that there was nothing to detach.
bool ledcDetach(uint8_t pin) {
    if (pin >= kPinCount || pinSlot[pin] == 0) return false;
    pinSlot[pin] = 0;
    pinAttachedByPin[pin] = false;
    arduino_pins::detachFromLedc(pin);
    return true;
}

bool ledcWrite(uint8_t pinOrChannel, uint32_t duty) {
    const uint8_t channel = channelOf(pinOrChannel);
    if (channel == kNoChannel) return false;
    writeChannel(channel, duty);
    return true;
}

uint32_t ledcRead(uint8_t pinOrChannel) {
    const uint8_t channel = channelOf(pinOrChannel);
    return channel == kNoChannel ? 0 : channels[channel].duty;
}

uint32_t ledcReadFreq(uint8_t pinOrChannel) {
    const uint8_t channel = channelOf(pinOrChannel);
    // A channel with duty 0 reports frequency 0, even though its setting is kept.
    return channel == kNoChannel || channels[channel].duty == 0 ? 0 : channels[channel].freq;
}

uint32_t ledcWriteTone(uint8_t pinOrChannel, uint32_t freq) {
    const uint8_t channel = channelOf(pinOrChannel);
    if (channel == kNoChannel) return 0;
    // Zero has to be caught before validSetting(), which would refuse it. Silence is made with
    // duty 0, leaving frequency and resolution in place.
    if (freq == 0) {
        writeChannel(channel, 0);
        return 0;
    }
    if (!validSetting(freq, kToneBits)) return 0;
    // Half of the 10-bit range, 512 of 1024, gives a square wave. With 10 bits the highest
    // accepted tone is 80000000 / 1024 = 78125 Hz.
    channels[channel] = Channel{freq, kToneBits, 1u << (kToneBits - 1)};
    showOnPins(channel);
    return freq;
}

uint32_t ledcChangeFrequency(uint8_t pinOrChannel, uint32_t freq, uint8_t bits) {
    const uint8_t channel = channelOf(pinOrChannel);
    if (channel == kNoChannel || !validSetting(freq, bits)) return 0;
    channels[channel].freq = freq;
    channels[channel].bits = bits;
    return freq;
}

void analogWrite(uint8_t pin, int value) {
    if (pin >= kPinCount) return;
    // The first write to a pin attaches it; if no channel is free or the stored settings are
    // invalid, the write is dropped.
    if (pinSlot[pin] == 0 && !ledcAttach(pin, analogFreq, analogBits)) return;
    // Negative values become 0 here, and writeChannel() limits the upper end.
    writeChannel(channelOfPin(pin), static_cast<uint32_t>(std::max(value, 0)));
}

void analogWriteResolution(uint8_t bits) { analogBits = bits; }

void analogWriteResolution(uint8_t pin, uint8_t bits) {
    if (pin < kPinCount && pinSlot[pin] != 0) channels[channelOfPin(pin)].bits = bits;
    analogBits = bits;
}

void analogWriteFrequency(uint32_t freq) { analogFreq = freq; }

void analogWriteFrequency(uint8_t pin, uint32_t freq) {
    if (pin < kPinCount && pinSlot[pin] != 0) channels[channelOfPin(pin)].freq = freq;
    analogFreq = freq;
}
