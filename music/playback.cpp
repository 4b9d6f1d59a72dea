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

int32_t playedBlockNow()
{
    const int64_t frame = waveDevicePosition() / ringBytesPerFrame % ringFrames;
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
        {
            const std::lock_guard<std::mutex> lock(fillMutex);
            catchUp();
        }
        platformSleep(pollMs);
    }
    audioThreadDone.store(1);
}

// The ring's live user stops: the thread ends, the device lets go of the ring.
void stopThreadAndDevice()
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
}

int32_t heardRecordField(const Module* module, int field)
{
    if (!module || !positionRecords)
        return 0;
    PositionRecord& record = positionRecords[heardBlock.load()];
    if (field == 0)
        return relaxedLoad(record.order);
    if (field == 1)
        return relaxedLoad(record.row);
    return relaxedLoad(record.timeMs);
}

} // namespace

bool startPlayback(Module* module)
{
    if (!module)
        return false;
    setRingUserStop(stopThreadAndDevice);
    stopPlayback(module);
    if (!fileCallbacks.open)
        return false;
    resetSongForPlay(module);
    if (!allocatePositionRecords() || !waveDeviceOpen(sampleRate)) {
        stopPlayback(module);
        return false;
    }
    deviceOpen = true;
    if (!allocateRingBuffers()) {
        stopPlayback(module);
        return false;
    }
    do
        fillBlock();
    while (writeBlock.load() != 0);
    waveDevicePlayLooping(pcmBuffer, ringFrames * ringBytesPerFrame);
    ringPlaying = true;
    stopRequested.store(0);
    if (feed == PlaybackFeed::pumped)
        return true;
    audioThreadDone.store(0); // so that a catch-up wait never sees the thread as ended
    audioThreadHandle = platformStartThread(audioThread);
    if (!audioThreadHandle) {
        audioThreadDone.store(1);
        stopPlayback(module);
        return false;
    }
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
