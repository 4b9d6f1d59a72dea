// Tests of music/playback.cpp with the platform's virtual clock: the queries, the first
// record, the catch-up (several blocks, the wrap of the ring), restart, stop during a fill,
// and the failures of start, each fed by the audio thread and pumped as a browser does. The
// expected music comes from an offline render of the same song.
#include "music/playback.h"

#include "platform/platform.h"
#include "xm_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kelpplay;

namespace {

Player& player = testPlayer();

constexpr int framesPerBlock = 884;

struct Reference {
    std::vector<PositionRecord> records;      // of each block in play order
    std::vector<std::vector<int16_t>> blocks; // PCM of each block
};

XmSong playbackSong()
{
    XmSong song = basicSong(2, 3000);
    song.instruments[0].samples[0].loop = XmLoop::forward;
    song.instruments[0].samples[0].loopLength = 3000;
    song.orders = {0, 0, 0, 0};
    for (int row = 0; row < 64; row += 4)
        song.patterns[0].at(row, row / 4 % 2) = {static_cast<uint8_t>(37 + row / 2), 1, 0, 0, 0};
    return song;
}

Reference renderReference(Module* module, int blocks)
{
    Reference reference;
    startOfflinePlayback(player, module);
    for (int b = 0; b < blocks; ++b) {
        const int16_t* pcm = renderNextBlock(player);
        reference.blocks.emplace_back(pcm, pcm + 2 * player.blockFrames);
        reference.records.push_back(player.positionRecords[b % player.blockCount]);
    }
    stopPlayback(player);
    return reference;
}

class Playback : public ::testing::TestWithParam<PlaybackFeed> {
protected:
    void SetUp() override
    {
        setPlaybackFeed(GetParam());
        platformUseVirtualClock(true);
        platformSetVirtualTime(0);
        module = loadSong(playbackSong());
        ASSERT_NE(module, nullptr);
    }
    void TearDown() override
    {
        freeModule(player, module);
        platformUseVirtualClock(false);
        setPlaybackFeed(PlaybackFeed::audioThread);
    }

    // Moves the device into the given block (counted since play start, not wrapped) and
    // waits for the audio thread.
    void playInto(int block)
    {
        platformSetVirtualTime(startTime + (block * framesPerBlock + 100) / 44100.0);
        waitForAudioCatchUp();
    }
    bool start()
    {
        startTime = platformVirtualTime();
        return startPlayback(player, module);
    }
    void expectHeard(const PositionRecord& record)
    {
        EXPECT_EQ(playedOrder(player), record.order);
        EXPECT_EQ(playedRow(player), record.row);
        EXPECT_EQ(playedTimeMs(player), record.timeMs);
    }
    std::vector<int16_t> ringBlock(int b)
    {
        const int16_t* first = player.pcmBuffer + 2 * b * player.blockFrames;
        return std::vector<int16_t>(first, first + 2 * player.blockFrames);
    }

    Module* module = nullptr;
    double startTime = 0;
};

TEST_P(Playback, QueriesAreZeroBeforeStartAndAfterStop)
{
    EXPECT_EQ(playedOrder(player), 0);
    EXPECT_EQ(playedRow(player), 0);
    EXPECT_EQ(playedTimeMs(player), 0);
    stopPlayback(player);
    EXPECT_EQ(player.writeBlock.load(), 0);
    waitForAudioCatchUp(); // returns at once when nothing plays

    ASSERT_TRUE(start());
    playInto(150);
    EXPECT_NE(playedTimeMs(player), 0);
    stopPlayback(player);
    EXPECT_EQ(player.playingModule, nullptr);
    EXPECT_EQ(playedOrder(player), 0);
    EXPECT_EQ(playedRow(player), 0);
    EXPECT_EQ(playedTimeMs(player), 0);
    EXPECT_EQ(playedTimeMs(player), 0);
    EXPECT_FALSE(startPlayback(player, nullptr));
}

TEST_P(Playback, FirstRecordIsTheEndOfBlockZero)
{
    ASSERT_TRUE(start());
    EXPECT_EQ(player.playingModule, module);
    EXPECT_EQ(playedOrder(player), 0);
    EXPECT_EQ(playedRow(player), 0);
    EXPECT_EQ(playedTimeMs(player), 19); // 884 frames at 125 BPM: one whole 882-frame tick
}

TEST_P(Playback, CatchUpFillsEveryMissedBlockInRingOrder)
{
    const Reference reference = renderReference(module, 260);
    ASSERT_TRUE(start());
    for (int b = 0; b < 100; ++b)
        ASSERT_EQ(ringBlock(b), reference.blocks[static_cast<size_t>(b)]) << "pre-filled block " << b;

    playInto(7); // several blocks behind at once
    expectHeard(reference.records[7]);
    for (int b = 0; b < 7; ++b)
        EXPECT_EQ(ringBlock(b), reference.blocks[static_cast<size_t>(100 + b)]) << "refilled block " << b;
    EXPECT_EQ(ringBlock(7), reference.blocks[7]) << "the block being heard is left alone";
    EXPECT_EQ(player.writeBlock.load(), 7);

    playInto(99);
    expectHeard(reference.records[99]);
    playInto(102); // the cursor wraps from block 99 to 0
    expectHeard(reference.records[102]);
    EXPECT_EQ(ringBlock(99), reference.blocks[199]);
    EXPECT_EQ(ringBlock(0), reference.blocks[200]);
    EXPECT_EQ(ringBlock(1), reference.blocks[201]);
    EXPECT_EQ(ringBlock(2), reference.blocks[2 + 100]);

    // The cursor in bytes keeps growing; only its place in the ring matters.
    playInto(180);
    playInto(250);
    expectHeard(reference.records[250]);
}

TEST_P(Playback, StartWhilePlayingRestartsTheSong)
{
    const Reference reference = renderReference(module, 20);
    ASSERT_TRUE(start());
    playInto(60);
    ASSERT_NE(playedTimeMs(player), 19);
    ASSERT_TRUE(start());
    EXPECT_EQ(playedTimeMs(player), 19);
    playInto(12);
    expectHeard(reference.records[12]);
}

TEST_P(Playback, StopDuringAFillEndsCleanly)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        ASSERT_TRUE(start());
        // Ninety-nine blocks to refill: the thread is busy when the stop comes.
        platformSetVirtualTime(startTime + 99 * framesPerBlock / 44100.0 + attempt * 0.001);
        platformSleep(attempt);
        stopPlayback(player);
        EXPECT_EQ(player.playingModule, nullptr);
        EXPECT_EQ(player.positionRecords, nullptr);
        EXPECT_EQ(playedTimeMs(player), 0);
    }
}

TEST_P(Playback, FreeingThePlayingSongStopsIt)
{
    ASSERT_TRUE(start());
    platformSetVirtualTime(startTime + 1.0);
    EXPECT_TRUE(freeModule(player, module));
    module = nullptr;
    EXPECT_EQ(player.playingModule, nullptr);
    EXPECT_EQ(player.positionRecords, nullptr);
}

TEST_P(Playback, DeviceThatCannotOpenLeavesNothingBehind)
{
    ASSERT_TRUE(waveDeviceOpen(44100)); // taken: the player's open fails
    EXPECT_FALSE(start());
    waveDeviceClose();
    EXPECT_EQ(player.playingModule, nullptr);
    EXPECT_EQ(player.positionRecords, nullptr);
    EXPECT_EQ(playedTimeMs(player), 0);
    EXPECT_TRUE(start()); // and the device is free again afterwards
}

TEST_P(Playback, NoStartWithoutFileCallbacks)
{
    setFileCallbacks(player.fileCallbacks, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(start());
    EXPECT_EQ(player.playingModule, nullptr);
    EXPECT_EQ(playedTimeMs(player), 0);
}

using PumpedPlayback = Playback;

TEST_P(PumpedPlayback, FillsOnlyWhenPumped)
{
    const Reference reference = renderReference(module, 10);
    ASSERT_TRUE(start());
    platformSetVirtualTime(startTime + (7 * framesPerBlock + 100) / 44100.0);
    platformSleep(20); // a thread, had one been started, would have caught up by now
    EXPECT_EQ(player.writeBlock.load(), 0);
    expectHeard(reference.records[0]);
    pumpPlayback();
    EXPECT_EQ(player.writeBlock.load(), 7);
    expectHeard(reference.records[7]);
}

std::string feedName(const ::testing::TestParamInfo<PlaybackFeed>& info)
{
    return info.param == PlaybackFeed::pumped ? "pumped" : "audioThread";
}

INSTANTIATE_TEST_SUITE_P(Feeds, Playback, ::testing::Values(PlaybackFeed::audioThread, PlaybackFeed::pumped),
                         feedName);
INSTANTIATE_TEST_SUITE_P(Feed, PumpedPlayback, ::testing::Values(PlaybackFeed::pumped), feedName);

} // namespace
