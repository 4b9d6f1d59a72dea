// frame_render.h: a song rendered on a player as a program asks for it: any number of
// frames at a time, always the same frames whatever the counts (the player mixes in whole
// blocks and hands them out), up to the song's end or through its loops, with the master
// gain and the stereo separation applied as frames are handed out, seeking by playing, and
// the position of the next frame.
#pragma once
#include "music/played_states.h"
#include "music/player.h"
#include "music/song_length.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kelpplay {

// A tick of the song and the frame it starts at, counted from the song's start.
struct TickStart {
    int64_t frame;
    int32_t order;
    int32_t pattern;
    int32_t row;
    int32_t tick;
};

struct FrameRender {
    Player* player = nullptr;
    Module* module = nullptr;
    int32_t loops = 0;     // passes after the first: 0 none, -1 for ever
    int32_t pass = 0;      // passes completed
    int64_t passStart = 0; // the frame the pass being played started at
    std::unique_ptr<PlayedStates> states;

    // The block being handed out.
    const float* blockFrames = nullptr; // its float frames, in 16-bit units
    int64_t blockStart = 0;             // its first frame, counted from the song's start
    int32_t blockLength = 0;            // frames of it that the song fills
    int32_t blockOffset = 0;            // frames of it handed out
    bool ended = false;                 // the song has ended: nothing after this block

    int64_t frame = 0;                 // frames handed out (or skipped) since the song's start
    std::vector<TickStart> blockTicks; // the ticks that start in the block, in order
    TickStart tickBefore{};            // the last tick that started before the block

    uint64_t clippedSamples = 0; // of the 16-bit frames handed out
    float peak = 0;              // the largest magnitude handed out, in 16-bit units

    // Called after every tick, before its frames are mixed.
    void (*onTick)(void* context) = nullptr;
    void* onTickContext = nullptr;
    bool inTick = false; // inside onTick
};

// Starts the song from its beginning on the player (offline: no device). False when the
// ring cannot be allocated.
bool startFrameRender(FrameRender& render, Player& player, Module* module);
// Releases the player's ring; the song stays loaded.
void stopFrameRender(FrameRender& render);

// Hands out up to `frames` interleaved stereo frames, as 16-bit samples (clipped) into pcm or
// as floats (1.0 = full scale, unclipped) into floats, whichever is not null. Fewer only
// where the song ends; 0 after it.
size_t renderFrames(FrameRender& render, int16_t* pcm, float* floats, size_t frames);

// Moves to frame `target` from the song's start by playing (from the start again when it
// lies behind), so that what follows is what a render from the start gives there. Stops at
// the song's end when it comes first.
void seekFrame(FrameRender& render, int64_t target);

// Plays the song again from its start up to the frame it was at: for settings that change
// the song's course (the rate, the profile).
bool replayToCurrentFrame(FrameRender& render);

// The tick that the next frame plays in (inside onTick, the tick just run).
TickStart renderPosition(const FrameRender& render);

// The longest pass a render plays: a song that never comes back to a played row ends here.
constexpr int64_t longestPassFrames(int32_t rate)
{
    return int64_t{longestSongSeconds} * rate;
}

} // namespace kelpplay
