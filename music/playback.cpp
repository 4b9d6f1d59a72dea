// playback.cpp: the output ring over the wave device, the audio thread that refills the
// blocks the device has played, and the heard-position queries. The main thread and the
// audio thread share the heard-block index, the write index, three flags and the
// position records, all through atomics.
#include "music/playback.h"

#include "music/allocation.h"
#include "music/sequencer.h"
#include "music/stream.h"
#include "platform/platform.h"

#include <algorithm>
#include <atomic>
#include <cstring>

int32_t sampleRate = 44100;
int32_t bufferMs = 1000;

namespace {

constexpr int32_t pollMs = 5;
constexpr int32_t bytesPerFrame = 4;

std::atomic<int32_t> heardBlock{0};          // block being heard
std::atomic<uint8_t> stopRequested{0};       // main to audio: end the thread
std::atomic<uint8_t> fillBusy{0};            // audio to main: a block is being filled
std::atomic<uint8_t> audioThreadDone{1};     // audio to main: the thread has ended
PlatformThread* audioThreadHandle = nullptr; // null when no thread was started
bool deviceOpen = false;                     // the wave device is open
void* mixAllocation = nullptr;               // mixBuffer's allocation, for the release

void computeSizes()
{
    secondsPerFrame = 1.0f / static_cast<float>(sampleRate);
    blockFrames = (sampleRate * 20 / 1000 + 3) / 4 * 4;
    ringFrames = blockFrames * std::max(1, bufferMs / 20) * 2;
    blockCount = ringFrames / blockFrames;
    rampLength = std::max(1, sampleRate * 128 / 44100);
    rampReciprocal = 1.0f / static_cast<float>(rampLength);
}

// Play start: the voices, the song's playback fields and its tracks.
void resetSong(Module* module)
{
    std::memset(mixChannels, 0, sizeof mixChannels);
    for (int i = 0; i < mixChannelCount; ++i) {
        mixChannels[i].index = i;
        mixChannels[i].step = 1;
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
    module->loopJump = 0;
    module->patternStartRow = 0;
    module->globalVolumeChanged = 0;
    setTempo(module, module->defaultBpm);
    setVoiceGainUnits(module->profile);
    for (int c = 0; c < module->channelCount; ++c) {
        musicChannels[c] = MusicChannel{};
        musicChannels[c].voice = &mixChannels[c];
    }
}

bool allocateRecords()
{
    positionRecords =
        static_cast<PositionRecord*>(musicAlloc(static_cast<size_t>(blockCount), sizeof(PositionRecord)));
    return positionRecords != nullptr;
}

// The PCM ring and the float ring, the latter from its first 16-byte-aligned address.
bool allocateBuffers()
{
    pcmBuffer = static_cast<int16_t*>(musicAlloc(static_cast<size_t>(ringFrames), bytesPerFrame));
    mixAllocation = musicAlloc(static_cast<size_t>(ringFrames) * 8 + 256, 1);
    if (!pcmBuffer || !mixAllocation)
        return false;
    const auto address = reinterpret_cast<uintptr_t>(mixAllocation);
    mixBuffer = reinterpret_cast<float*>((address + 15) & ~uintptr_t{15});
    return true;
}

void releaseRing()
{
    musicFree(mixAllocation);
    mixAllocation = nullptr;
    mixBuffer = nullptr;
    musicFree(pcmBuffer);
    pcmBuffer = nullptr;
    playingModule = nullptr;
    musicFree(positionRecords);
    positionRecords = nullptr;
    setVoiceGainUnits(showProfile); // a song played under another profile leaves no trace
}

int32_t playedBlockNow()
{
    const int64_t frame = waveDevicePosition() / bytesPerFrame % ringFrames;
    return static_cast<int32_t>(frame / blockFrames);
}

// Refills every block the device has left since the last look, in ring order.
void catchUp()
{
    const int32_t played = playedBlockNow();
    while (writeBlock.load() != played && !stopRequested.load()) {
        fillBusy.store(1);
        fillBlock();
        const int32_t next = heardBlock.load(std::memory_order_relaxed) + 1;
        heardBlock.store(next >= blockCount ? 0 : next);
        fillBusy.store(0);
    }
}

void audioThread()
{
    audioThreadDone.store(0);
    while (!stopRequested.load()) {
        catchUp();
        platformSleep(pollMs);
    }
    audioThreadDone.store(1);
}

int32_t heardRecordField(const Module* module, int field)
{
    if (!module || !positionRecords)
        return 0;
    PositionRecord& record = positionRecords[heardBlock.load()];
    if (field == 0)
        return std::atomic_ref<uint8_t>(record.order).load(std::memory_order_relaxed);
    if (field == 1)
        return std::atomic_ref<uint8_t>(record.row).load(std::memory_order_relaxed);
    return std::atomic_ref<int32_t>(record.timeMs).load(std::memory_order_relaxed);
}

} // namespace

bool startPlayback(Module* module)
{
    if (!module)
        return false;
    stopPlayback(module);
    if (!fileCallbacks.open)
        return false;
    computeSizes();
    resetSong(module);
    playingModule = module;
    if (!allocateRecords() || !waveDeviceOpen(sampleRate)) {
        releaseRing();
        return false;
    }
    deviceOpen = true;
    if (!allocateBuffers()) {
        stopPlayback(module);
        return false;
    }
    do
        fillBlock();
    while (writeBlock.load() != 0);
    waveDevicePlayLooping(pcmBuffer, ringFrames * bytesPerFrame);
    stopRequested.store(0);
    audioThreadDone.store(0); // so that a catch-up wait never sees the thread as ended
    audioThreadHandle = platformStartThread(audioThread);
    if (!audioThreadHandle) {
        audioThreadDone.store(1);
        stopPlayback(module);
        return false;
    }
    return true;
}

bool stopPlayback(Module* module)
{
    if (!module)
        return false;
    stopRequested.store(1);
    waitForFillToEnd();
    if (audioThreadHandle) {
        platformJoinThread(audioThreadHandle);
        audioThreadHandle = nullptr;
    }
    if (deviceOpen)
        waveDeviceReset();
    releaseRing();
    if (deviceOpen)
        waveDeviceClose();
    deviceOpen = false;
    writeBlock.store(0);
    heardBlock.store(0);
    return true;
}

int32_t playedOrder(const Module* module)
{
    return heardRecordField(module, 0);
}

int32_t playedRow(const Module* module)
{
    return heardRecordField(module, 1);
}

int32_t playedTimeMs(const Module* module)
{
    return heardRecordField(module, 2);
}

void waitForAudioCatchUp()
{
    if (!audioThreadHandle)
        return;
    while (!stopRequested.load() && !audioThreadDone.load()) {
        const int32_t played = playedBlockNow();
        if (writeBlock.load() == played && heardBlock.load() == played && !fillBusy.load())
            return;
        platformSleep(1);
    }
}

void waitForFillToEnd()
{
    while (fillBusy.load()) {
    }
}

bool startOfflinePlayback(Module* module)
{
    if (!module)
        return false;
    stopPlayback(module);
    computeSizes();
    resetSong(module);
    playingModule = module;
    if (!allocateRecords() || !allocateBuffers()) {
        releaseRing();
        return false;
    }
    return true;
}

const int16_t* renderNextBlock()
{
    if (!playingModule || !pcmBuffer)
        return nullptr;
    const int32_t block = writeBlock.load();
    fillBlock();
    return pcmBuffer + 2 * static_cast<ptrdiff_t>(block) * blockFrames;
}
