// wave_device_backend.h: the wave-out devices, each a row of hooks. platform/wave_device.cpp
// keeps the one device open at a time and opens the first row of its table that can play:
// the capture device under the virtual clock, else the sound card, else the null clock.
// A device only plays a ring and says how far it has played; it never writes a file.
#pragma once
#include <cstdint>

constexpr int32_t ringBytesPerFrame = 4; // 16-bit stereo

struct WaveDeviceDriver {
    const char* name;
    // Opens at sampleRate frames per second, 16-bit stereo, silent until started; false when
    // this device cannot play here.
    bool (*open)(int32_t sampleRate);
    // Plays ring (byteCount bytes, above 0) from its start in an endless loop, in place of
    // any ring playing before.
    void (*start)(const int16_t* ring, int32_t byteCount);
    // Bytes played since start; grows without bound.
    int64_t (*position)();
    // Stops playing; the ring is no longer read.
    void (*stop)();
    void (*close)();
};

// The sound card, one per backend (platform/sdl/, platform/win32/).
extern const WaveDeviceDriver soundCardDevice;
// Why the sound card last failed to open, for the null clock's one line on stderr.
const char* soundCardFailure();
// No sound card: the cursor follows the counter clock (platform/null_clock_device.cpp).
extern const WaveDeviceDriver nullClockDevice;
// Under the virtual clock: the cursor follows the virtual time, and what it played is
// handed to the capture on request (platform/capture_device.cpp).
extern const WaveDeviceDriver captureDevice;
