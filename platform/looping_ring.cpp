// looping_ring.cpp: the play cursors of the null device and of the virtual clock, and the
// capture sink that the virtual clock feeds.
#include "platform/looping_ring.h"
#include "platform/platform.h"
#include "platform/wave_device_backend.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {
// The audio thread and the main thread both read the cursors.
std::mutex ringMutex;
const unsigned char* ringBytes = nullptr;               // the looping buffer, null when not playing
int32_t ringSize = 0;                                   // its length in bytes
int32_t ringRate = 0;                                   // frames per second
int64_t startCounter = 0;                               // counter at the start
double startVirtualSeconds = 0.0;                       // virtual time at the start
void (*captureSink)(const int16_t*, int32_t) = nullptr; // receives the played bytes
int64_t capturedBytes = 0;                              // bytes already handed to captureSink

// Hands the ring's bytes from capturedBytes up to position to the capture sink.
void deliverPlayedBytes(int64_t position)
{
    while (captureSink && ringSize > 0 && capturedBytes < position) {
        int32_t offset = static_cast<int32_t>(capturedBytes % ringSize);
        int64_t chunk = std::min<int64_t>(position - capturedBytes, ringSize - offset);
        captureSink(reinterpret_cast<const int16_t*>(ringBytes + offset),
                    static_cast<int32_t>(chunk / ringBytesPerFrame));
        capturedBytes += chunk;
    }
}
} // namespace

void startLoopingRing(const int16_t* ring, int32_t byteCount, int32_t frameRate)
{
    std::lock_guard<std::mutex> lock(ringMutex);
    ringBytes = reinterpret_cast<const unsigned char*>(ring);
    ringSize = ring && byteCount > 0 ? byteCount : 0;
    ringRate = frameRate;
    startCounter = platformCounter();
    startVirtualSeconds = platformVirtualTime();
    capturedBytes = 0;
}

void stopLoopingRing()
{
    std::lock_guard<std::mutex> lock(ringMutex);
    ringBytes = nullptr;
    ringSize = 0;
}

int64_t counterClockCursor()
{
    std::lock_guard<std::mutex> lock(ringMutex);
    int64_t elapsed = platformCounter() - startCounter;
    int64_t frequency = platformCounterFrequency();
    if (ringSize == 0 || elapsed <= 0 || frequency <= 0)
        return 0;
    // Whole frames, without overflow for any run time.
    int64_t frames = elapsed / frequency * ringRate + elapsed % frequency * ringRate / frequency;
    return frames * ringBytesPerFrame;
}

int64_t virtualClockCursor()
{
    std::lock_guard<std::mutex> lock(ringMutex);
    if (ringSize == 0)
        return 0;
    // A hair of tolerance so that n / rate seconds lands on frame n, not n - 1.
    double frames = std::floor((platformVirtualTime() - startVirtualSeconds) * ringRate + 1e-6);
    int64_t position = frames > 0 ? static_cast<int64_t>(frames) * ringBytesPerFrame : 0;
    deliverPlayedBytes(position);
    return position;
}

void waveDeviceSetCaptureSink(void (*sink)(const int16_t* frames, int32_t frameCount))
{
    std::lock_guard<std::mutex> lock(ringMutex);
    captureSink = sink;
}
