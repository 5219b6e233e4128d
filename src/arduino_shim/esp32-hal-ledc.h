// PWM (LEDC). Both core lines' calls are accepted: the channel-based 2.x calls
// and the pin-based 3.x ones. ledcWrite and the other calls taking a number
// treat it as a pin once that pin has been attached with ledcAttach, otherwise
// as a channel. A duty of 2^bits - 1 counts as fully on.
#pragma once
#include <stdint.h>

uint32_t ledcSetup(uint8_t channel, uint32_t freq, uint8_t resolutionBits);
void ledcAttachPin(uint8_t pin, uint8_t channel);
void ledcDetachPin(uint8_t pin);

bool ledcAttach(uint8_t pin, uint32_t freq, uint8_t resolutionBits);
bool ledcAttachChannel(uint8_t pin, uint32_t freq, uint8_t resolutionBits, uint8_t channel);
bool ledcDetach(uint8_t pin);

bool ledcWrite(uint8_t pinOrChannel, uint32_t duty);
uint32_t ledcRead(uint8_t pinOrChannel);
uint32_t ledcReadFreq(uint8_t pinOrChannel);
uint32_t ledcWriteTone(uint8_t pinOrChannel, uint32_t freq);
uint32_t ledcChangeFrequency(uint8_t pinOrChannel, uint32_t freq, uint8_t resolutionBits);

// analogWrite: LEDC at 1000 Hz, 8 bits unless changed.
void analogWrite(uint8_t pin, int value);
void analogWriteResolution(uint8_t bits);
void analogWriteResolution(uint8_t pin, uint8_t bits);
void analogWriteFrequency(uint32_t freq);
void analogWriteFrequency(uint8_t pin, uint32_t freq);
