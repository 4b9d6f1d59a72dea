// player.h: one player: everything a song's playback changes, in one object. The song's own
// playback fields stay in its Module; the tracks, the voices, the output ring, the settings
// and the stream operations the loader reads through live here. Players share nothing, so
// any number of them play at once, each on one thread at a time.
#pragma once
#include "music/allocation.h"
#include "music/module.h"
#include "music/stream.h"

#include <atomic>
#include <cstdint>

namespace kelpplay {

// The song position at the end of one output block.
struct PositionRecord {
    uint8_t order;  // low byte of the order position
    uint8_t row;    // low byte of the row
    int32_t timeMs; // the song's elapsedMs
};

// How a voice's samples are read between two sample points.
enum class Interpolation : uint8_t { linear, nearest, cubic, sinc };

// What the mix does beyond the voices' own gains; the defaults change nothing.
struct MixSettings {
    Interpolation interpolation = Interpolation::linear;
    float gain = 1.0f;              // master gain on the mixed frames
    int32_t stereoSeparation = 100; // percent: 100 as mixed, 0 mono
    uint32_t mutedTracks = 0;       // bit c silences track c (its voices still move on)
};

struct Player;

// What a caller may do around every tick the block fill runs.
struct TickHooks {
    // Before the tick, which starts at blockFrame: false ends the song there, and the rest of
    // the block stays silent.
    bool (*beforeTick)(Player& player, int32_t blockFrame, void* context);
    // After the tick, before its frames are mixed; blockFrame is where in the block it starts.
    void (*afterTick)(const Player& player, int32_t tick, int32_t blockFrame, void* context);
    void* context;
};

// Whoever plays the ring live, told to stop before the ring goes.
struct RingUser {
    void (*stop)(void* context);
    void* context;
};

struct Player {
    Module* playingModule = nullptr; // the song being played; null when stopped
    MusicChannel musicChannels[musicChannelCount] = {};
    MixChannel mixChannels[mixChannelCount] = {};

    FileCallbacks fileCallbacks = {}; // the stream operations the loader reads through
    MusicMemory memory = {};          // the heap songs and rings come from

    // Settings
    int32_t sampleRate = 44100; // output rate
    int32_t bufferMs = 1000;    // buffering in milliseconds; the ring holds twice this
    MixSettings mix;

    // Derived at each start
    float secondsPerFrame = 1.0f / 44100; // 1 / sampleRate as a float, the song clock's unit
    int32_t rampLength = 128;             // frames of a volume ramp
    float rampReciprocal = 1.0f / 128;    // 1 / rampLength
    float voiceGainUnits = 255;           // a voice's leftVolume or rightVolume of gain 1: 255, or
                                          // 255 x 256 with the profile's fine voice volumes
    float voiceGainUnit = 1.0f / 255;     // 1 / voiceGainUnits

    // The output ring: blockCount blocks of blockFrames 16-bit stereo frames (pcmBuffer),
    // mixed in float first (mixBuffer), one PositionRecord per block.
    int32_t blockFrames = 0;
    int32_t ringFrames = 0;
    int32_t blockCount = 0;
    std::atomic<int32_t> writeBlock{0}; // next block to fill (read by a live player's other thread)
    float* mixBuffer = nullptr;         // ringFrames float frames, 16-byte aligned
    int16_t* pcmBuffer = nullptr;       // ringFrames 16-bit frames, played by a device
    PositionRecord* positionRecords = nullptr;
    void* mixAllocation = nullptr; // mixBuffer's allocation, for the release

    bool unheard = false;      // the block fill moves the voices on without mixing them (a seek)
    RingUser ringUser = {};    // live playback, stopped before the ring goes
    TickHooks tickHooks = {};  // a render's end and position, the tick trace
    int32_t songEndFrame = -1; // where in the last filled block the song ended; -1 while it plays

    Player() = default;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
};

} // namespace kelpplay
