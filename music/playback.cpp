// playback.cpp: the output ring over the wave device, the audio thread that refills the
// blocks the device has played, and the heard-position queries. The main thread and the
// audio thread share the heard-block index, the write index, three flags and the
// position records, all through atomics; a block is filled by one of them at a time.
#include "music/playback.h"

#include "music/relaxed_atomic.h"
#include "music/stream.h"
#include "platform/platform.h"

#include <atomic>
#include <mutex>

namespace kelpplay {

namespace {

constexpr int32_t pollMs = 5;

std::atomic<int32_t> heardBlock{0};          // block being heard
std::atomic<uint8_t> stopRequested{0};       // main to audio: end the thread
std::atomic<uint8_t> fillBusy{0};            // audio to main: a block is being filled
std::atomic<uint8_t> audioThreadDone{1};     // audio to main: the thread has ended
PlatformThread* audioThreadHandle = nullptr; // null when no thread was started
bool deviceOpen = false;                     // the wave device is open
std::mutex fillMutex;                        // one filler at a time: the audio thread or a catch-up
bool ringPlaying = false;                    // the device plays the pre-filled ring
PlaybackFeed feed = PlaybackFeed::audioThread;
Player* livePlayer = nullptr; // the player whose ring the device plays

int32_t playedBlockNow(const Player& player)
{
    const int64_t frame = waveDevicePosition() / ringBytesPerFrame % player.ringFrames;
    return static_cast<int32_t>(frame / player.blockFrames);
}

// Refills every block the device has left since the last look, in ring order.
void catchUp()
{
    Player& player = *livePlayer;
    const int32_t played = playedBlockNow(player);
    while (player.writeBlock.load() != played && !stopRequested.load()) {
        fillBusy.store(1);
        fillBlock(player);
        const int32_t next = heardBlock.load(std::memory_order_relaxed) + 1;
        heardBlock.store(next >= player.blockCount ? 0 : next);
        fillBusy.store(0);
    }
}

void audioThread()
{
    audioThreadDone.store(0);
    while (!stopRequested.load()) {
        {
            const std::lock_guard<std::mutex> lock(fillMutex);
            catchUp();
        }
        platformSleep(pollMs);
    }
    audioThreadDone.store(1);
}

// The ring's live user stops: the thread ends, the device lets go of the ring.
void stopThreadAndDevice(void*)
{
    stopRequested.store(1);
    waitForFillToEnd();
    if (audioThreadHandle) {
        platformJoinThread(audioThreadHandle);
        audioThreadHandle = nullptr;
    }
    if (deviceOpen) {
        waveDeviceReset();
        waveDeviceClose();
    }
    deviceOpen = false;
    ringPlaying = false;
    heardBlock.store(0);
    livePlayer = nullptr;
}

int32_t heardRecordField(const Player& player, int field)
{
    if (!player.positionRecords)
        return 0;
    const int32_t block = &player == livePlayer ? heardBlock.load() : 0;
    PositionRecord& record = player.positionRecords[block];
    if (field == 0)
        return relaxedLoad(record.order);
    if (field == 1)
        return relaxedLoad(record.row);
    return relaxedLoad(record.timeMs);
}

} // namespace

bool startPlayback(Player& player, Module* module)
{
    if (!module)
        return false;
    stopPlayback(player);
    if (livePlayer)
        stopPlayback(*livePlayer); // the device plays one ring
    if (!player.fileCallbacks.open)
        return false;
    resetSongForPlay(player, module);
    livePlayer = &player;
    player.ringUser = {stopThreadAndDevice, nullptr};
    if (!allocatePositionRecords(player) || !waveDeviceOpen(player.sampleRate)) {
        stopPlayback(player);
        return false;
    }
    deviceOpen = true;
    if (!allocateRingBuffers(player)) {
        stopPlayback(player);
        return false;
    }
    do
        fillBlock(player);
    while (player.writeBlock.load() != 0);
    waveDevicePlayLooping(player.pcmBuffer, player.ringFrames * ringBytesPerFrame);
    ringPlaying = true;
    stopRequested.store(0);
    if (feed == PlaybackFeed::pumped)
        return true;
    audioThreadDone.store(0); // so that a catch-up wait never sees the thread as ended
    audioThreadHandle = platformStartThread(audioThread);
    if (!audioThreadHandle) {
        audioThreadDone.store(1);
        stopPlayback(player);
        return false;
    }
    return true;
}

int32_t playedOrder(const Player& player)
{
    return heardRecordField(player, 0);
}

int32_t playedRow(const Player& player)
{
    return heardRecordField(player, 1);
}

int32_t playedTimeMs(const Player& player)
{
    return heardRecordField(player, 2);
}

void setPlaybackFeed(PlaybackFeed newFeed)
{
    feed = newFeed;
}

void pumpPlayback()
{
    if (feed == PlaybackFeed::pumped && ringPlaying)
        catchUp();
}

// The caller fills what the audio thread has not yet: waiting for its next poll would cost
// up to pollMs a frame, and the blocks are the same whichever thread fills them.
void waitForAudioCatchUp()
{
    pumpPlayback();
    if (!audioThreadHandle)
        return;
    const std::lock_guard<std::mutex> lock(fillMutex);
    if (!stopRequested.load() && !audioThreadDone.load())
        catchUp();
}

void waitForFillToEnd()
{
    while (fillBusy.load()) {
    }
}

} // namespace kelpplay
