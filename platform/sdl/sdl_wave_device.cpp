// sdl_wave_device.cpp: the sound card row of the wave devices: an SDL audio callback that
// copies from the looping buffer at the play cursor and counts the bytes it handed over.
#include "platform/wave_device_backend.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {
// Card state: written by the main thread with the SDL device locked, read by the callback.
SDL_AudioDeviceID audioDevice = 0;        // open SDL device, 0 when none
const unsigned char* ringBytes = nullptr; // the looping buffer, null when not playing
int32_t ringSize = 0;                     // its length in bytes
std::atomic<int64_t> playedBytes{0};      // bytes handed to the sound card since play began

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

// Hands the callback a new ring (or none) with the play count back at 0.
void setRing(const unsigned char* bytes, int32_t size)
{
    SDL_LockAudioDevice(audioDevice);
    ringBytes = bytes;
    ringSize = size;
    playedBytes.store(0);
    SDL_UnlockAudioDevice(audioDevice);
}

bool openSoundCard(int32_t sampleRate)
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

void playSoundCardLooping(const int16_t* ring, int32_t byteCount)
{
    setRing(reinterpret_cast<const unsigned char*>(ring), byteCount);
    SDL_PauseAudioDevice(audioDevice, 0);
}

int64_t soundCardPosition()
{
    return playedBytes.load(std::memory_order_acquire);
}

void stopSoundCard()
{
    SDL_PauseAudioDevice(audioDevice, 1);
    setRing(nullptr, 0);
}

void closeSoundCard()
{
    SDL_CloseAudioDevice(audioDevice);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioDevice = 0;
}
} // namespace

const WaveDeviceDriver soundCardDevice = {"SDL audio",       openSoundCard, playSoundCardLooping,
                                          soundCardPosition, stopSoundCard, closeSoundCard};

const char* soundCardFailure()
{
    return SDL_GetError();
}
