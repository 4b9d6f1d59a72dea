// sdl_wave_device.cpp: the wave-out device, one 16-bit stereo buffer played in a loop.
// Three backings: an SDL audio callback (the sound card), a null device whose cursor
// follows the counter clock (no sound card), and, under the virtual clock, a cursor
// that follows the virtual time with no SDL audio at all.
// Depends on SDL2 audio and the platform clock (sdl_time.cpp).
#include "platform/looping_ring.h"
#include "platform/platform.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

namespace {
enum class Backing { closed, sdlAudio, nullClock, virtualClock };

// Device state: written by the main thread with the SDL device locked, read by the callback.
Backing backing = Backing::closed;        // what drives the play cursor
SDL_AudioDeviceID audioDevice = 0;        // open SDL device, 0 when none
int32_t deviceRate = 0;                   // frames per second
const unsigned char* ringBytes = nullptr; // the looping buffer, null when not playing
int32_t ringSize = 0;                     // its length in bytes
std::atomic<int64_t> playedBytes{0};      // bytes handed to the sound card since play began
bool playing = false;                     // a buffer is looping
bool nullDeviceAnnounced = false;         // the fallback is reported once per process

void audioCallback(void*, Uint8* stream, int length)
{
    if (!ringBytes || ringSize <= 0) {
        std::memset(stream, 0, static_cast<size_t>(length));
        return;
    }
    int64_t played = playedBytes.load(std::memory_order_relaxed);
    int32_t cursor = static_cast<int32_t>(played % ringSize);
    int written = 0;
    while (written < length) {
        int chunk = std::min(length - written, ringSize - cursor);
        std::memcpy(stream + written, ringBytes + cursor, static_cast<size_t>(chunk));
        written += chunk;
        cursor = (cursor + chunk) % ringSize;
    }
    playedBytes.store(played + length, std::memory_order_release);
}

bool openSdlAudio(int32_t sampleRate)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 512; // small, so the cursor moves in fine steps
    wanted.callback = audioCallback;
    SDL_AudioSpec obtained{};
    audioDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (audioDevice == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}
} // namespace

bool waveDeviceOpen(int32_t sampleRate)
{
    if (backing != Backing::closed || sampleRate <= 0)
        return false;
    deviceRate = sampleRate;
    if (platformVirtualClockEnabled()) {
        backing = Backing::virtualClock;
    } else if (openSdlAudio(sampleRate)) {
        backing = Backing::sdlAudio;
    } else {
        if (!nullDeviceAnnounced)
            std::fprintf(stderr, "kelpfinder: no audio device (%s); playing silently\n", SDL_GetError());
        nullDeviceAnnounced = true;
        backing = Backing::nullClock;
    }
    return true;
}

void waveDevicePlayLooping(const int16_t* ring, int32_t byteCount)
{
    if (backing == Backing::closed)
        return;
    if (audioDevice)
        SDL_LockAudioDevice(audioDevice);
    ringBytes = reinterpret_cast<const unsigned char*>(ring);
    ringSize = ring && byteCount > 0 ? byteCount : 0;
    playedBytes.store(0);
    startLoopingRing(ring, byteCount, deviceRate);
    playing = ringSize > 0;
    if (audioDevice) {
        SDL_UnlockAudioDevice(audioDevice);
        SDL_PauseAudioDevice(audioDevice, 0);
    }
}

int64_t waveDevicePosition()
{
    if (!playing)
        return 0;
    switch (backing) {
    case Backing::sdlAudio:
        return playedBytes.load(std::memory_order_acquire);
    case Backing::nullClock:
        return counterClockCursor();
    case Backing::virtualClock:
        return virtualClockCursor();
    case Backing::closed:
        break;
    }
    return 0;
}

void waveDeviceReset()
{
    if (audioDevice) {
        SDL_PauseAudioDevice(audioDevice, 1);
        SDL_LockAudioDevice(audioDevice);
    }
    stopLoopingRing();
    ringBytes = nullptr;
    ringSize = 0;
    playing = false;
    playedBytes.store(0);
    if (audioDevice)
        SDL_UnlockAudioDevice(audioDevice);
}

void waveDeviceClose()
{
    waveDeviceReset();
    if (audioDevice) {
        SDL_CloseAudioDevice(audioDevice);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioDevice = 0;
    }
    backing = Backing::closed;
}
