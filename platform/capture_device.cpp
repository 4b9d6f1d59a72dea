// capture_device.cpp: the wave device of a capture. Its cursor is the whole frames of
// virtual time since the start, so frame n of the picture hears exactly the sound before
// it; nothing is heard. The capture takes what was played on its own thread, before it
// moves the clock on, while the audio thread cannot yet refill that part of the ring.
#include "platform/platform.h"
#include "platform/wave_device_backend.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {
// Written by the main thread, the cursor read by the audio thread too.
std::mutex stateMutex;
const unsigned char* ringBytes = nullptr; // the looping buffer, null when not playing
int32_t ringSize = 0;                     // its length in bytes
int32_t frameRate = 0;                    // frames per second
double startSeconds = 0.0;                // virtual time at the start
int64_t takenBytes = 0;                   // bytes already handed to the capture

// Bytes played by the given virtual time.
int64_t bytesPlayedBy(double seconds)
{
    // A hair of tolerance so that n / rate seconds lands on frame n, not n - 1.
    const double frames = std::floor((seconds - startSeconds) * frameRate + 1e-6);
    return frames > 0 ? static_cast<int64_t>(frames) * ringBytesPerFrame : 0;
}

bool openCapture(int32_t sampleRate)
{
    std::lock_guard<std::mutex> lock(stateMutex);
    frameRate = sampleRate;
    return platformVirtualClockEnabled();
}

void startCapture(const int16_t* ring, int32_t byteCount)
{
    std::lock_guard<std::mutex> lock(stateMutex);
    ringBytes = reinterpret_cast<const unsigned char*>(ring);
    ringSize = byteCount;
    startSeconds = platformVirtualTime();
    takenBytes = 0;
}

int64_t capturePosition()
{
    std::lock_guard<std::mutex> lock(stateMutex);
    return ringBytes ? bytesPlayedBy(platformVirtualTime()) : 0;
}

void stopCapture()
{
    std::lock_guard<std::mutex> lock(stateMutex);
    ringBytes = nullptr;
    ringSize = 0;
}

void closeCapture()
{}
} // namespace

const WaveDeviceDriver captureDevice = {"capture",       openCapture, startCapture,
                                        capturePosition, stopCapture, closeCapture};

int64_t waveDeviceTakePlayed(double untilSeconds, WavePlayedTaker take, void* context)
{
    const unsigned char* ring;
    int32_t size;
    int64_t from, until;
    {
        std::lock_guard<std::mutex> lock(stateMutex);
        ring = ringBytes;
        size = ringSize;
        from = takenBytes;
        until = ring ? std::max(from, bytesPlayedBy(untilSeconds)) : from;
        takenBytes = until;
    }
    // Outside the lock: only the clock's mover, this thread, lets the ring be refilled.
    for (int64_t at = from; at < until;) {
        const int32_t offset = static_cast<int32_t>(at % size);
        const int64_t chunk = std::min<int64_t>(until - at, size - offset);
        take(reinterpret_cast<const int16_t*>(ring + offset), static_cast<int32_t>(chunk / ringBytesPerFrame),
             context);
        at += chunk;
    }
    return (until - from) / ringBytesPerFrame;
}
