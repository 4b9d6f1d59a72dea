// wave_device_backend.h: the sound card under the wave-out device, which each backend
// provides; the common part (platform/wave_device.cpp) keeps the device's state and stands
// in a null device or the virtual clock where no sound card plays.
#pragma once
#include <cstdint>

constexpr int32_t ringBytesPerFrame = 4; // 16-bit stereo

// Opens the default sound card at sampleRate frames per second, 16-bit stereo, silent until
// a ring is given; false when there is none.
bool openSoundCard(int32_t sampleRate);
// Why the last openSoundCard failed, for the one line on stderr.
const char* soundCardFailure();
// Plays ring (byteCount bytes; 0 when there is nothing to play) from its start in an endless
// loop, in place of any ring playing before.
void playSoundCardLooping(const int16_t* ring, int32_t byteCount);
// Bytes the card has played since playSoundCardLooping; grows without bound.
int64_t soundCardPosition();
// Stops playing; the ring is no longer read.
void stopSoundCard();
void closeSoundCard();
