// Tests of tools/ft2_conformance/xm_reader.cpp and recording.cpp: FT2's recording in a test
// module found, silenced and played, on modules built with the XM writer.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "tools/ft2_conformance/recording.h"
#include "tools/ft2_conformance/xm_reader.h"
#include "tools/xm_writer/xm_writer.h"

using namespace ft2conformance;

namespace {

constexpr uint8_t c4 = 49;

XmSample sampleOf(std::vector<int32_t> pcm, uint8_t panning)
{
    XmSample sample;
    sample.pcm = std::move(pcm);
    sample.panning = panning;
    return sample;
}

// Row 0 starts a short looped 16-bit tone on channel 0 and a long 8-bit "recording", about
// 0.96 s at its rate, on channel 1 (hard right).
XmSong testSong()
{
    XmSong song;
    song.channelCount = 2;
    song.orders = {0};
    song.patterns.push_back(makeXmPattern(4, 2));
    song.patterns[0].at(0, 0) = {c4, 1, 0, 0, 0};
    song.patterns[0].at(0, 1) = {c4, 2, 0, 0, 0};
    XmSample tone = sampleOf({1000, -1000, 32767, -32768}, 0);
    tone.sixteenBit = true;
    tone.loop = XmLoop::forward;
    tone.loopLength = 4;
    song.instruments.emplace_back().samples.push_back(tone);
    XmSample recording = sampleOf(std::vector<int32_t>(2000, 64), 255);
    recording.pcm[0] = -128;
    recording.relativeNote = -24;
    recording.finetune = 64;
    song.instruments.emplace_back().samples.push_back(recording);
    return song;
}

const XmSampleInfo& sampleOf(const XmModuleInfo& module, int instrument)
{
    return module.instruments.at(static_cast<size_t>(instrument - 1)).samples.at(0);
}

} // namespace

TEST(XmReader, ReadsEachSampleAndTheFirstRowPlayed)
{
    const XmModuleInfo module = readXmModule(writeXm(testSong()));
    ASSERT_EQ(module.instruments.size(), 2u);
    const XmSampleInfo& tone = sampleOf(module, 1);
    EXPECT_EQ(tone.pcm, (std::vector<float>{1000 / 32768.0f, -1000 / 32768.0f, 32767 / 32768.0f, -1.0f}));
    EXPECT_EQ(tone.loop, SampleLoop::forward);
    EXPECT_EQ(tone.loopLength, 4);
    const XmSampleInfo& recording = sampleOf(module, 2);
    ASSERT_EQ(recording.pcm.size(), 2000u);
    EXPECT_EQ(recording.pcm[0], -1.0f);
    EXPECT_EQ(recording.pcm[1], 0.5f);
    EXPECT_EQ(recording.relativeNote, -24);
    EXPECT_EQ(recording.finetune, 64);
    EXPECT_EQ(recording.panning, 255);
    ASSERT_EQ(module.firstRow.size(), 2u);
    EXPECT_EQ(module.firstRow[1].channel, 1);
    EXPECT_EQ(module.firstRow[1].note, c4);
    EXPECT_EQ(module.firstRow[1].instrument, 2);
}

TEST(XmReader, RefusesWhatIsNotAWholeXmFile)
{
    EXPECT_THROW(readXmModule(std::vector<uint8_t>(100, 'x')), std::runtime_error);
    XmSong cut = testSong();
    cut.truncateTo = 400;
    EXPECT_THROW(readXmModule(writeXm(cut)), std::runtime_error);
}

TEST(Recording, IsTheLongSampleRowZeroStartsAtItsUnroundedRate)
{
    const XmModuleInfo module = readXmModule(writeXm(testSong()));
    const std::vector<Recording> recordings = findRecordings(module, 2.0);
    ASSERT_EQ(recordings.size(), 1u);
    EXPECT_EQ(recordings[0].sample, &sampleOf(module, 2));
    EXPECT_NEAR(recordings[0].rate, 8363 * std::pow(2.0, (-24 + 0.5) / 12), 1e-9);
    // A render four times longer than the sample: the module plays its test on both sides.
    EXPECT_TRUE(findRecordings(module, 4.0).empty());
}

TEST(Recording, SilencingZeroesTheRecordingAlone)
{
    const std::vector<uint8_t> bytes = writeXm(testSong());
    const XmModuleInfo module = readXmModule(bytes);
    const XmModuleInfo silenced = readXmModule(silenceRecordings(bytes, findRecordings(module, 2.0)));
    EXPECT_EQ(sampleOf(silenced, 2).pcm, std::vector<float>(2000, 0.0f));
    EXPECT_EQ(sampleOf(silenced, 1).pcm, sampleOf(module, 1).pcm);
}

TEST(Recording, StandsForTheSideItIsNotPannedTo)
{
    XmSampleInfo left, centre, right;
    left.panning = 0, centre.panning = 128, right.panning = 255;
    struct Case {
        std::vector<Recording> recordings;
        std::vector<std::pair<bool, const XmSampleInfo*>> sides; // left?, recording
    };
    const Case cases[] = {
        {{{&right, 1}}, {{true, &right}}},
        {{{&left, 1}}, {{false, &left}}},
        {{{&centre, 1}}, {{false, &centre}, {true, &centre}}},
        {{{&right, 1}, {&left, 1}}, {{true, &left}, {false, &right}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<bool, const XmSampleInfo*>> sides;
        for (const RecordedSide& side : recordedSides(c.recordings))
            sides.emplace_back(side.left, side.recording->sample);
        EXPECT_EQ(sides, c.sides);
    }
}

TEST(Recording, StoredRecordingsAreTheLongestSamplesPlayedOrNot)
{
    XmSong song = testSong();
    song.instruments.emplace_back().samples.push_back(sampleOf(std::vector<int32_t>(2000, 0), 0));
    const XmModuleInfo module = readXmModule(writeXm(song));
    const std::vector<Recording> stored = findStoredRecordings(module);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].sample, &sampleOf(module, 3));
    EXPECT_NEAR(stored[1].rate, 8363, 1e-9);
}

TEST(Recording, PlaysItsDataResampledThroughItsLoopAndSilentPastItsEnd)
{
    XmSampleInfo sample;
    sample.pcm = {0.0f, 1.0f, 0.5f};
    EXPECT_EQ(playRecording({&sample, 22050}, 44100, 8),
              (std::vector<float>{0.0f, 0.5f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f}));
    sample.pcm = {0.1f, 0.2f, 0.3f, 0.4f};
    sample.loop = SampleLoop::forward;
    sample.loopStart = 2, sample.loopLength = 2;
    EXPECT_EQ(playRecording({&sample, 44100}, 44100, 7),
              (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.3f, 0.4f, 0.3f}));
}

// A recording shorter than the render covers only its own length: 3 frames at 22050 Hz are
// 6 at 44100; a looped one covers any length.
TEST(Recording, CoversItsOwnLength)
{
    XmSampleInfo sample;
    sample.pcm = {0.0f, 1.0f, 0.5f};
    EXPECT_EQ(recordedFrames({&sample, 22050}, 44100), 6u);
    EXPECT_EQ(recordedFrames({&sample, 44100}, 44100), 3u);
    sample.loop = SampleLoop::forward;
    sample.loopStart = 1, sample.loopLength = 2;
    EXPECT_EQ(recordedFrames({&sample, 44100}, 44100), SIZE_MAX);
}
