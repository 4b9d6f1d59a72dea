// test_song.cpp: the embedded song (resource 305) loads in the player with the structure
// the scene table is keyed to, uses only what the player acts on, keeps the beat the show
// pulses to, and renders at a sound level without clipping.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/resource_stream.h"
#include "music/loader.h"
#include "music/mixer.h"
#include "music/playback.h"
#include "tools/songgen/arrangement.h"

namespace {

constexpr int songResource = 305;

struct LoadedSong {
    explicit LoadedSong(SampleHook hook = nullptr)
    {
        setFileCallbacks<openResource, closeResource, readResource, seekResource, tellResource>();
        module = loadModule(resourceName(songResource), hook);
    }
    ~LoadedSong() { freeModule(module); }
    Module* module;
};

const Pattern& patternAt(const Module* module, int order)
{
    return module->patterns[module->orderTable[order]];
}

const PatternNote& cell(const Module* module, int order, int row, int track)
{
    return patternAt(module, order).cells[row * module->channelCount + track];
}

// Bits per sample as stored in the file (the loader widens all data to 16 bits).
std::set<int> fileSampleBits;

void recordSampleBits(void*, int32_t, int32_t bits, int32_t, int32_t)
{
    fileSampleBits.insert(bits);
}

} // namespace

TEST(Song, LoadsWithTheStructureTheScenesFollow)
{
    LoadedSong song;
    ASSERT_NE(song.module, nullptr);
    const Module* m = song.module;
    EXPECT_EQ(m->channelCount, 12);
    EXPECT_EQ(m->songLength, 15);
    EXPECT_EQ(m->restartPosition, 1);
    EXPECT_EQ(m->defaultSpeed, 6);
    EXPECT_EQ(m->defaultBpm, 125);
    EXPECT_EQ(m->flags & linearFrequencies, linearFrequencies);
    for (int order = 0; order < 14; ++order)
        EXPECT_EQ(patternAt(m, order).rowCount, 64) << "order " << order;
    EXPECT_EQ(patternAt(m, 14).rowCount, 96);
}

TEST(Song, UsesOnlyWhatThePlayerActsOn)
{
    // Notes, key-offs, set-volume in the volume column, and effects 0-5, 8, A, C, D, K:
    // no speed or tempo change, which would move the scenes off the beat.
    const std::set<int> allowed = {0x0, 0x1, 0x2, 0x3, 0x4, 0x5, 0x8, 0xA, 0xC, 0xD, 0x14};
    LoadedSong song;
    ASSERT_NE(song.module, nullptr);
    const Module* m = song.module;
    for (int p = 0; p < m->patternCount; ++p) {
        const Pattern& pattern = m->patterns[p];
        for (int i = 0; i < pattern.rowCount * m->channelCount; ++i) {
            const PatternNote& note = pattern.cells[i];
            ASSERT_TRUE(allowed.count(note.effect)) << "effect " << int(note.effect) << " in pattern " << p;
            ASSERT_TRUE(note.volume == 0 || (note.volume >= 0x10 && note.volume <= 0x50))
                << "volume column " << int(note.volume) << " in pattern " << p;
            ASSERT_TRUE(note.note <= 96 || note.note == 255) << "pattern " << p;
        }
    }
}

TEST(Song, HasEightAndSixteenBitSamplesAPingPongLoopAndASustainWithFadeOut)
{
    fileSampleBits.clear();
    LoadedSong song(recordSampleBits);
    ASSERT_NE(song.module, nullptr);
    bool pingPong = false;
    bool sustainWithFade = false;
    for (int i = 0; i < song.module->instrumentCount; ++i) {
        const Instrument& instrument = song.module->instruments[i];
        sustainWithFade =
            sustainWithFade || ((instrument.volumeType & EnvelopeOn) &&
                                (instrument.volumeType & EnvelopeSustain) && instrument.fadeout > 0);
        for (int s = 0; s < instrument.sampleCount; ++s)
            pingPong = pingPong || instrument.samples[s]->loopMode == LoopPingPong;
    }
    EXPECT_TRUE(fileSampleBits.count(8));
    EXPECT_TRUE(fileSampleBits.count(16));
    EXPECT_TRUE(pingPong);
    EXPECT_TRUE(sustainWithFade);
}

TEST(Song, BeatHitsEveryFourthRowAndTheOffbeatFromOrderTwoOn)
{
    // The show starts a beat pulse on rows 0, 4, 8, ... and an off-beat pulse on rows
    // 4, 12, 20, ... from order 2 on: the kick and the snare must be there too.
    LoadedSong song;
    ASSERT_NE(song.module, nullptr);
    const Module* m = song.module;
    for (int order = 2; order < 15; ++order) {
        const int rows = order == 14 ? patternAt(m, order).rowCount : 64;
        for (int row = 0; row < rows; row += 4) {
            EXPECT_NE(cell(m, order, row, songgen::kickTrack).note, 0) << order << ", " << row;
            if (row % 8 == 4) {
                EXPECT_NE(cell(m, order, row, songgen::snareTrack).note, 0) << order << ", " << row;
            }
        }
    }
    for (int order = 0; order < 2; ++order)
        for (int row = 0; row < 32; ++row)
            EXPECT_EQ(cell(m, order, row, songgen::kickTrack).note, 0) << "no beat yet at " << order;
}

TEST(Song, OnePassPeaksBelowFullScaleAtAModerateLoudness)
{
    LoadedSong song;
    ASSERT_NE(song.module, nullptr);
    Module* m = song.module;
    ASSERT_TRUE(startOfflinePlayback(m));
    int64_t rows = 0;
    for (int order = 0; order < m->songLength; ++order)
        rows += patternAt(m, order).rowCount;
    const int64_t frames = rows * m->defaultSpeed * m->samplesPerTick;
    int64_t samples = 0, clipped = 0;
    int peak = 0;
    double sumSquares = 0;
    for (int64_t done = 0; done < frames; done += blockFrames) {
        const int16_t* block = renderNextBlock();
        for (int i = 0; i < blockFrames * 2; ++i) {
            const int value = block[i];
            peak = std::max(peak, std::abs(value));
            clipped += value >= 32767 || value <= -32768;
            sumSquares += double(value) * value;
            ++samples;
        }
    }
    stopPlayback(m);
    const double rmsDb = 20 * std::log10(std::sqrt(sumSquares / samples) / 32768.0);
    EXPECT_LT(peak, 32767);
    EXPECT_LE(clipped * 10000, samples) << "at most 0.01 % clipped";
    EXPECT_GE(rmsDb, -20.0);
    EXPECT_LE(rmsDb, -12.0);
}
