// win32_wave_device.cpp: the wave-out device, one 16-bit stereo buffer played in a loop.
// Three backings: winmm's wave mapper with one looping WAVEHDR (the sound card), a null
// device whose cursor follows the counter clock (no sound card), and, under the virtual
// clock, a cursor that follows the virtual time with no device at all.
// Depends on winmm (waveOut*) and the platform clock (win32_time.cpp).
#include "platform/platform.h"
#include "platform/win32/win32_byte_count.h"

#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

namespace {
constexpr int32_t bytesPerFrame = 4; // 16-bit stereo

enum class Backing { closed, waveOut, nullClock, virtualClock };

// Device state: changed by the main thread, the cursor read by the audio thread.
Backing backing = Backing::closed;        // what drives the play cursor
HWAVEOUT waveOut = nullptr;               // open winmm device, null when none
WAVEHDR ringHeader{};                     // the one looping header over the ring
int32_t deviceRate = 0;                   // frames per second
const unsigned char* ringBytes = nullptr; // the looping buffer, null when not playing
int32_t ringSize = 0;                     // its length in bytes
bool playing = false;                     // a buffer is looping
WideByteCount deviceBytes;                // the device's 32-bit byte count, widened
int64_t startCounter = 0;                 // counter at play start (null device)
double startVirtualSeconds = 0.0;         // virtual time at play start (virtual clock)
bool nullDeviceAnnounced = false;         // the fallback is reported once per process
void (*captureSink)(const int16_t*, int32_t) = nullptr; // receives the played bytes (virtual clock)
int64_t capturedBytes = 0;                // bytes already handed to captureSink
std::mutex cursorMutex;                   // the audio thread and the main thread both read the cursor

// Whole frames in elapsed counts of a clock running at frequency, without overflow.
int64_t framesIn(int64_t elapsed, int64_t frequency)
{
    if (elapsed <= 0 || frequency <= 0)
        return 0;
    return elapsed / frequency * deviceRate + elapsed % frequency * deviceRate / frequency;
}

// Hands the ring's bytes from capturedBytes up to position to the capture sink.
void deliverPlayedBytes(int64_t position)
{
    while (captureSink && capturedBytes < position) {
        int32_t offset = static_cast<int32_t>(capturedBytes % ringSize);
        int64_t chunk = std::min<int64_t>(position - capturedBytes, ringSize - offset);
        captureSink(reinterpret_cast<const int16_t*>(ringBytes + offset),
                    static_cast<int32_t>(chunk / bytesPerFrame));
        capturedBytes += chunk;
    }
}

// The device's play position in bytes, widened past its 32-bit counter.
int64_t waveOutBytes()
{
    MMTIME time{};
    time.wType = TIME_BYTES;
    waveOutGetPosition(waveOut, &time, sizeof time);
    uint32_t bytes = time.u.cb;
    if (time.wType == TIME_SAMPLES) // a driver may answer in another unit than asked
        bytes = time.u.sample * bytesPerFrame;
    else if (time.wType != TIME_BYTES)
        bytes = deviceBytes.last;
    return deviceBytes.widen(bytes);
}

// Stops the device and takes the looping header back from it.
void releaseHeader()
{
    if (waveOut && ringHeader.lpData) {
        waveOutReset(waveOut);
        waveOutUnprepareHeader(waveOut, &ringHeader, sizeof ringHeader);
    }
    ringHeader = WAVEHDR{};
}

bool openWaveOut(int32_t sampleRate)
{
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = static_cast<DWORD>(sampleRate);
    format.wBitsPerSample = 16;
    format.nBlockAlign = bytesPerFrame;
    format.nAvgBytesPerSec = static_cast<DWORD>(sampleRate) * bytesPerFrame;
    format.cbSize = 0;
    return waveOutOpen(&waveOut, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) == MMSYSERR_NOERROR;
}
}

bool waveDeviceOpen(int32_t sampleRate)
{
    std::lock_guard<std::mutex> lock(cursorMutex);
    if (backing != Backing::closed || sampleRate <= 0)
        return false;
    deviceRate = sampleRate;
    if (platformVirtualClockEnabled()) {
        backing = Backing::virtualClock;
    } else if (openWaveOut(sampleRate)) {
        backing = Backing::waveOut;
    } else {
        waveOut = nullptr;
        if (!nullDeviceAnnounced)
            std::fprintf(stderr, "kelpfinder: no audio device (waveOutOpen failed); playing silently\n");
        nullDeviceAnnounced = true;
        backing = Backing::nullClock;
    }
    return true;
}

void waveDevicePlayLooping(const int16_t* ring, int32_t byteCount)
{
    std::lock_guard<std::mutex> lock(cursorMutex);
    if (backing == Backing::closed)
        return;
    releaseHeader(); // a new ring replaces the one playing
    ringBytes = reinterpret_cast<const unsigned char*>(ring);
    ringSize = ring && byteCount > 0 ? byteCount : 0;
    capturedBytes = 0;
    deviceBytes = WideByteCount{};
    startCounter = platformCounter();
    startVirtualSeconds = platformVirtualTime();
    playing = ringSize > 0;
    if (backing == Backing::waveOut && playing) {
        ringHeader = WAVEHDR{};
        ringHeader.lpData = reinterpret_cast<LPSTR>(const_cast<int16_t*>(ring));
        ringHeader.dwBufferLength = static_cast<DWORD>(ringSize);
        ringHeader.dwFlags = WHDR_BEGINLOOP | WHDR_ENDLOOP;
        ringHeader.dwLoops = 0xFFFFFFFF; // endless
        waveOutPrepareHeader(waveOut, &ringHeader, sizeof ringHeader);
        waveOutWrite(waveOut, &ringHeader, sizeof ringHeader);
    }
}

int64_t waveDevicePosition()
{
    std::lock_guard<std::mutex> lock(cursorMutex);
    if (!playing)
        return 0;
    switch (backing) {
    case Backing::waveOut:
        return waveOutBytes();
    case Backing::nullClock:
        return framesIn(platformCounter() - startCounter, platformCounterFrequency()) *
               bytesPerFrame;
    case Backing::virtualClock: {
        double elapsed = platformVirtualTime() - startVirtualSeconds;
        // A hair of tolerance so that n / rate seconds lands on frame n, not n - 1.
        double frames = std::floor(elapsed * deviceRate + 1e-6);
        int64_t position = frames > 0 ? static_cast<int64_t>(frames) * bytesPerFrame : 0;
        deliverPlayedBytes(position);
        return position;
    }
    case Backing::closed:
        break;
    }
    return 0;
}

void waveDeviceSetCaptureSink(void (*sink)(const int16_t* frames, int32_t frameCount))
{
    std::lock_guard<std::mutex> lock(cursorMutex);
    captureSink = sink;
}

void waveDeviceReset()
{
    std::lock_guard<std::mutex> lock(cursorMutex);
    releaseHeader();
    ringBytes = nullptr;
    ringSize = 0;
    playing = false;
}

void waveDeviceClose()
{
    waveDeviceReset();
    std::lock_guard<std::mutex> lock(cursorMutex);
    if (waveOut)
        waveOutClose(waveOut);
    waveOut = nullptr;
    backing = Backing::closed;
}
