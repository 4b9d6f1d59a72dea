// output_ring.cpp: the output ring's sizes and memory, the song's reset for play, and the
// offline render.
#include "music/output_ring.h"

#include "music/mixer.h"
#include "music/sequencer.h"

#include <algorithm>

namespace kelpplay {

namespace {

// Derives the ring's geometry from sampleRate and bufferMs. At 44100 Hz with bufferMs 100,
// blockFrames is 884, ringFrames is 884 * 5 * 2 = 8840 and blockCount is 10. blockCount is always
// twice max(1, bufferMs / 20), so it is even and at least 2, even for a bufferMs below 40.
void computeSizes(Player& player)
{
    player.secondsPerFrame = 1.0f / static_cast<float>(player.sampleRate);
    player.blockFrames = blockFramesAt(player.sampleRate);
    player.ringFrames = player.blockFrames * std::max(1, player.bufferMs / 20) * 2;
    player.blockCount = player.ringFrames / player.blockFrames;
}

// A volume ramp lasts 128 frames at 44.1 kHz, or 5 ms where the profile says so.
void setRampLength(Player& player, const PlaybackProfile& profile)
{
    // At 44100 Hz this gives 128 frames, or 220 with five-millisecond ramps; at 48000 Hz, 48000 *
    // 128 / 44100 = 139.
    const int32_t frames =
        profile.fiveMillisecondRamps ? player.sampleRate / 200 : player.sampleRate * 128 / 44100;
    // Integer division can give 0 at very low rates, so the length is kept at 1 or more and the
    // reciprocal stays finite.
    player.rampLength = std::max(1, frames);
    player.rampReciprocal = 1.0f / static_cast<float>(player.rampLength);
}

// Play start: the voices, the song's playback fields and its tracks.
void resetSong(Player& player, Module* module)
{
    for (int i = 0; i < mixChannelCount; ++i) {
        // Every mix channel is reset, not only the song's channels, so no voice from an earlier
        // song keeps sounding.
        player.mixChannels[i] = MixChannel{};
        player.mixChannels[i].index = i;
        player.mixChannels[i].step = 1;
    }
    module->globalVolume = module->initialGlobalVolume;
    module->speed = module->defaultSpeed;
    module->row = 0;
    module->order = 0;
    module->nextOrder = -1;
    module->nextRow = -1;
    module->tickSamplesLeft = 0;
    module->tick = 0;
    module->elapsedMs = 0;
    module->patternDelay = 0;
    module->jumpOrder = -1;
    module->breakRow = -1;
    module->loopRow = -1;
    module->patternStartRow = 0;
    module->globalVolumeChanged = 0;
    player.playingModule = module;
    player.songEndFrame = -1;
    // The tempo, gain units and ramp length come from this module's profile; releaseRing later
    // puts the show profile's values back.
    setTempo(player, module->defaultBpm);
    setVoiceGainUnits(player, module->profile);
    setRampLength(player, module->profile);
    // Music channel c is bound to mix channel c, so channelCount must not exceed mixChannelCount.
    for (int c = 0; c < module->channelCount; ++c) {
        player.musicChannels[c] = MusicChannel{};
        player.musicChannels[c].voice = &player.mixChannels[c];
    }
}

void releaseRing(Player& player)
{
    musicFree(player.memory, player.mixAllocation);
    player.mixAllocation = nullptr;
    // mixBuffer points inside mixAllocation, so it is cleared along with it.
    player.mixBuffer = nullptr;
    musicFree(player.memory, player.pcmBuffer);
    player.pcmBuffer = nullptr;
    player.playingModule = nullptr;
    musicFree(player.memory, player.positionRecords);
    player.positionRecords = nullptr;
    // A song played under another profile leaves no trace.
    setVoiceGainUnits(player, showProfile);
    setRampLength(player, showProfile);
}

} // namespace

// The sizes are computed first because the allocation functions read blockCount and ringFrames.
void resetSongForPlay(Player& player, Module* module)
{
    computeSizes(player);
    resetSong(player, module);
}

int32_t blockFramesAt(int32_t rate)
{
    // Rounds 20 ms of frames up to a multiple of 4: 44100 gives (882 + 3) / 4 * 4 = 884, and 22050
    // gives 444.
    return (rate * 20 / 1000 + 3) / 4 * 4;
}

bool allocatePositionRecords(Player& player)
{
    player.positionRecords = static_cast<PositionRecord*>(
        musicAlloc(player.memory, static_cast<size_t>(player.blockCount), sizeof(PositionRecord)));
    return player.positionRecords != nullptr;
}

// The PCM ring and the float ring, the latter from its first 16-byte-aligned address.
bool allocateRingBuffers(Player& player)
{
    player.pcmBuffer = static_cast<int16_t*>(
        musicAlloc(player.memory, static_cast<size_t>(player.ringFrames), ringBytesPerFrame));
    // Each float frame takes 8 bytes for two floats. The extra 256 bytes cover the shift of up to
    // 15 bytes that aligning mixBuffer needs.
    player.mixAllocation = musicAlloc(player.memory, static_cast<size_t>(player.ringFrames) * 8 + 256, 1);
    // When one allocation succeeds and the other fails, the one that succeeded stays allocated;
    // the caller frees it with releaseRing.
    if (!player.pcmBuffer || !player.mixAllocation)
        return false;
    const auto address = reinterpret_cast<uintptr_t>(player.mixAllocation);
    // Rounds the address up to the next multiple of 16, so 0x1004 becomes 0x1010.
    player.mixBuffer = reinterpret_cast<float*>((address + 15) & ~uintptr_t{15});
    return true;
}

bool startOfflinePlayback(Player& player, Module* module)
{
    if (!module)
        return false;
    // Stopping first ends any live playback and frees the previous ring, so a second start does
    // not leak it.
    stopPlayback(player);
    resetSongForPlay(player, module);
    if (!allocatePositionRecords(player) || !allocateRingBuffers(player)) {
        // Frees whatever was allocated and clears playingModule, so renderNextBlock then returns
        // null.
        releaseRing(player);
        return false;
    }
    return true;
}

const int16_t* renderNextBlock(Player& player)
{
    if (!player.playingModule || !player.pcmBuffer)
        return nullptr;
    // The index is read before fillBlock, which moves writeBlock on. Block 3 of 884 frames starts
    // 2 * 3 * 884 = 5304 samples in.
    const int32_t block = player.writeBlock.load();
    fillBlock(player);
    return player.pcmBuffer + 2 * static_cast<ptrdiff_t>(block) * player.blockFrames;
}

void stopPlayback(Player& player)
{
    // The live user's stop callback runs before the ring is freed, so nothing still uses the
    // memory when it goes.
    if (player.ringUser.stop)
        player.ringUser.stop(player.ringUser.context);
    player.ringUser = {};
    releaseRing(player);
    // With writeBlock at 0, the next play fills the ring from its start.
    player.writeBlock.store(0);
}

} // namespace kelpplay
