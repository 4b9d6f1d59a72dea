// Tests of music/mixer.cpp: resampling, sample ends, forward and ping-pong loops, volume
// ramps, and the block fill's ticks, clock and position records.
#include "music/mixer.h"

#include "music/effect_types.h"
#include "music/playback.h"
#include "music/sequencer.h"
#include "xm_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace kelpplay;

namespace {

// Every test shares this one player, so voice state would carry over between tests unless each
// fixture resets it first.
Player& player = testPlayer();

// Each test starts with every voice zeroed, which leaves each sample pointer null and so silent,
// except the voices the test sets up itself.
class Mixer : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(player.mixChannels, 0, sizeof player.mixChannels);
        // The memset also cleared each voice's index, so it is set back to the voice's slot.
        for (int i = 0; i < mixChannelCount; ++i)
            player.mixChannels[i].index = i;
    }

    // A sample over values, with the loop guard the loader writes; the buffer has the
    // loader's 8 spare elements, so reading one past the end is inside it.
    void makeSample(const std::vector<int16_t>& values, uint8_t mode, int32_t loopStart = 0,
                    int32_t loopLength = 0)
    {
        // The buffer is the fixture's member, so sample.data stays valid until the next makeSample
        // call reallocates it.
        data = values;
        data.resize(values.size() + 8, 0);
        sample = Sample{};
        sample.data = data.data();
        sample.length = static_cast<uint32_t>(values.size());
        sample.loopMode = mode;
        // Without a loop, the whole sample counts as the loop span, so end becomes the sample
        // length.
        sample.loopStart = mode == LoopNone ? 0 : loopStart;
        sample.loopLength = mode == LoopNone ? static_cast<int32_t>(values.size()) : loopLength;
        const int32_t end = sample.loopStart + sample.loopLength;
        // The forward guard copies the loop start just past the loop end, so interpolating from
        // the last loop sample blends toward where the loop continues. For example, with ramp(20)
        // and a loop over 10..20, data[20] becomes 1000.
        if (mode == LoopForward)
            data[static_cast<size_t>(end)] = data[static_cast<size_t>(loopStart)];
        // The ping-pong guard repeats the last loop sample, so a blend at the turn stays at that
        // value instead of reading past the loop.
        if (mode == LoopPingPong)
            data[static_cast<size_t>(end)] = data[static_cast<size_t>(end - 1)];
    }

    // Voice 0 on the sample at full volume on both sides, without a ramp.
    MixChannel& voice(uint32_t stepFraction = 0, int32_t step = 1)
    {
        // The step is an integer part plus a 32-bit fraction. Direction 1 is forward and 2 is
        // backward. The current gain is the target times 256, so no ramp runs. At 255 a sample
        // value comes out unchanged, e.g. 300 mixes to 300.0f.
        MixChannel& v = player.mixChannels[0];
        v.sample = &sample;
        v.position = 0;
        v.positionFraction = 0;
        v.step = step;
        v.stepFraction = stepFraction;
        v.direction = 1;
        v.leftVolume = v.rightVolume = 255;
        v.rampLeftTarget = v.rampRightTarget = 255;
        v.currentLeft = v.currentRight = 255 * 256;
        return v;
    }

    // Left channel of frames mixed in calls of `piece` frames.
    std::vector<float> mixLeft(int frames, int piece = 0)
    {
        // The buffer is interleaved stereo starting at zero, so silent voices leave zeros and only
        // the left slots are returned.
        std::vector<float> out(static_cast<size_t>(2 * frames), 0.0f);
        if (piece <= 0)
            piece = frames;
        // The last call takes the remainder, e.g. 45 frames in pieces of 7 make six calls of 7 and
        // one of 3.
        for (int done = 0; done < frames; done += piece)
            mixVoices(player, out.data() + 2 * done, std::min(piece, frames - done));
        std::vector<float> left;
        for (int i = 0; i < frames; ++i)
            left.push_back(out[static_cast<size_t>(2 * i)]);
        return left;
    }

    std::vector<int16_t> data;
    Sample sample{};
};

// With scale 100, the value at index k is 100k, so each output value shows which position was
// read.
std::vector<int16_t> ramp(int count, int scale = 100)
{
    std::vector<int16_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(static_cast<int16_t>(i * scale));
    return values;
}

// Zero or negative frame counts must touch neither the voices nor the output. A voice with a null
// sample must stay untouched even when it has volume and a position.
TEST_F(Mixer, NothingHappensForNoFramesOrSilentVoices)
{
    makeSample(ramp(10), LoopNone);
    voice();
    player.mixChannels[5].position = 3; // silent: null sample
    player.mixChannels[5].leftVolume = 255;
    MixChannel before[mixChannelCount];
    std::memcpy(before, player.mixChannels, sizeof before);
    float out[4] = {1, 2, 3, 4};
    mixVoices(player, out, 0);
    mixVoices(player, out, -4);
    EXPECT_EQ(std::memcmp(before, player.mixChannels, sizeof before), 0);
    EXPECT_EQ(out[0], 1);
    // With every voice now null, mixing two frames leaves out[3] at its old value of 4.
    player.mixChannels[0].sample = nullptr;
    mixVoices(player, out, 2);
    EXPECT_EQ(std::memcmp(&before[5], &player.mixChannels[5], sizeof(MixChannel)), 0);
    EXPECT_EQ(out[3], 4);
}

// An empty sample is dropped by clearing the voice's sample pointer, and it adds nothing to the
// output.
TEST_F(Mixer, EmptySampleStopsTheVoiceWithoutAddingAnything)
{
    MixChannel& v = voice();
    v.sample = &emptySample;
    const std::vector<float> left = mixLeft(16);
    EXPECT_EQ(v.sample, nullptr);
    for (float value : left)
        EXPECT_EQ(value, 0.0f);
}

// Starting at 2 of 10 samples gives 8 frames (200 through 900), then silence. The voice is cleared
// with its position reset.
TEST_F(Mixer, UnloopedSampleEndsInsideTheSpan)
{
    makeSample(ramp(10), LoopNone);
    MixChannel& v = voice();
    v.position = 2;
    const std::vector<float> left = mixLeft(20);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(left[static_cast<size_t>(i)], i < 8 ? (i + 2) * 100.0f : 0.0f) << i;
    EXPECT_EQ(v.sample, nullptr);
    EXPECT_EQ(v.position, 0);
    EXPECT_EQ(v.positionFraction, 0u);
}

// Over a 10..20 loop, frame k reads k while k is below 20, then 10 + (k - 20) % 10. Mixing in
// 7-frame calls must give exactly the same output.
TEST_F(Mixer, ForwardLoopIsSeamlessWhateverTheSpans)
{
    makeSample(ramp(20), LoopForward, 10, 10);
    voice();
    const std::vector<float> whole = mixLeft(45);
    for (int k = 0; k < 45; ++k)
        EXPECT_EQ(whole[static_cast<size_t>(k)], (k < 20 ? k : 10 + (k - 20) % 10) * 100.0f) << k;
    voice().position = 0;
    EXPECT_EQ(mixLeft(45, 7), whole);
}

// A fractional step over scattered values crosses the loop ends at many fractional points. Mixing
// one frame per call must match one long call in both sound and final position.
TEST_F(Mixer, SameSoundFrameByFrameAsInLongRuns)
{
    std::vector<int16_t> values;
    for (int i = 0; i < 1000; ++i)
        values.push_back(static_cast<int16_t>((i * 7919) % 60000 - 30000));
    makeSample(values, LoopForward, 100, 900);
    // The target and current gain are set to match the volume of 200, so no ramp runs.
    voice(0x9E3779B9u, 1).leftVolume = 200;
    player.mixChannels[0].rampLeftTarget = 200;
    player.mixChannels[0].currentLeft = 200 * 256;
    const std::vector<float> whole = mixLeft(3001);
    const MixChannel after = player.mixChannels[0];
    voice(0x9E3779B9u, 1).leftVolume = 200;
    player.mixChannels[0].rampLeftTarget = 200;
    player.mixChannels[0].currentLeft = 200 * 256;
    EXPECT_EQ(mixLeft(3001, 1), whole);
    EXPECT_EQ(player.mixChannels[0].position, after.position);
    EXPECT_EQ(player.mixChannels[0].positionFraction, after.positionFraction);
}

TEST_F(Mixer, InterpolationBlendsTowardWhatTheLoopContinuesWith)
{
    makeSample(ramp(20), LoopForward, 10, 10);
    // Frame 1 sits at 19.5, halfway between 1900 and the guard's 1000, giving 1450. Frame 2
    // reaches 20.0, which wraps to 10 and gives 1000.
    MixChannel& v = voice(0x80000000u, 0); // half a sample per frame
    v.position = 19;
    const std::vector<float> left = mixLeft(3);
    EXPECT_FLOAT_EQ(left[0], 1900.0f);
    EXPECT_FLOAT_EQ(left[1], 1450.0f); // between 1900 and the loop start's 1000
    EXPECT_FLOAT_EQ(left[2], 1000.0f);
}

// Position 35 lies past the loop end of 30, so playback runs on to the sample end at 40. The
// overshoot then wraps back by the loop length: 40 minus 20 gives 20, which reads 2000.
TEST_F(Mixer, VoicePastItsLoopEndPlaysToTheSampleEndThenLoops)
{
    makeSample(ramp(40), LoopForward, 10, 20);
    MixChannel& v = voice();
    v.position = 35;
    const std::vector<float> left = mixLeft(12);
    const float expected[] = {3500, 3600, 3700, 3800, 3900, 2000, 2100, 2200, 2300, 2400, 2500, 2600};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(left[static_cast<size_t>(i)], expected[i]) << i;
}

TEST_F(Mixer, PingPongReflectsAtBothEnds)
{
    makeSample(ramp(10), LoopPingPong, 2, 6);
    voice();
    const std::vector<float> left = mixLeft(24);
    const float expected[] = {0,   100, 200, 300, 400, 500, 600, 700, 700, 700, 600, 500,
                              400, 300, 200, 300, 400, 500, 600, 700, 700, 700, 600, 500};
    for (int i = 0; i < 24; ++i)
        EXPECT_NEAR(left[static_cast<size_t>(i)], expected[i], 0.01) << i;
}

// Steps of 5, 9 and 200 jump many lengths of a 2-sample loop in one frame, yet the voice must stay
// in [2, 4). Frame 0 is skipped because it plays before the voice enters the loop.
TEST_F(Mixer, PingPongWithAStepLongerThanTheLoopStaysInside)
{
    makeSample(ramp(10), LoopPingPong, 2, 2);
    for (int32_t step : {5, 9, 200}) {
        MixChannel& v = voice(0x12345678u, step);
        v.position = 0;
        const std::vector<float> left = mixLeft(300);
        EXPECT_GE(v.position, 2);
        EXPECT_LT(v.position, 4);
        for (size_t i = 1; i < left.size(); ++i)
            ASSERT_TRUE(left[i] >= 200 && left[i] <= 300) << "step " << step << " frame " << i;
    }
}

// The values equal their indices, so any output outside 0..63 would mean a read before the sample
// start.
TEST_F(Mixer, PingPongLoopAtTheSampleStartNeverReadsBeforeIt)
{
    makeSample(ramp(64, 1), LoopPingPong, 0, 64);
    // Steps whose backward runs can land on the loop start exactly or a hair below it.
    for (uint32_t fraction : {0u, 0x40000000u, 0x55555555u, 0x0000FFFFu, 0xFFFFFF00u}) {
        MixChannel& v = voice(fraction, 3);
        v.position = 0;
        const std::vector<float> left = mixLeft(2000, 13);
        for (float value : left)
            ASSERT_TRUE(value >= 0 && value <= 63) << value;
    }
}

// A zero step must neither hang the mix loop nor move the voice, so after 5000 frames it still
// reads 400 at position 4.
TEST_F(Mixer, StillVoiceTakesTheSubstituteStepAndDoesNotHang)
{
    makeSample(ramp(10), LoopForward, 0, 10);
    MixChannel& v = voice(0, 0);
    v.position = 4;
    const std::vector<float> left = mixLeft(5000);
    EXPECT_EQ(v.position, 4);
    EXPECT_EQ(left.back(), 400.0f);
}

// ---------------------------------------------------------------------------------------
// Volume ramps
// ---------------------------------------------------------------------------------------
class Ramp : public Mixer {
protected:
    // The sample is a constant 10000 looped over its whole length, and the gain starts at 0, so
    // only the ramp shapes the output.
    void SetUp() override
    {
        Mixer::SetUp();
        makeSample(std::vector<int16_t>(16, 10000), LoopForward, 0, 16);
        MixChannel& v = voice();
        v.currentLeft = v.currentRight = 0; // a new note: up from silence
        v.rampSamplesLeft = 0;
    }
};

TEST_F(Ramp, NewNoteRisesOverRampLengthFrames)
{
    // Over the 128 ramp frames, frame k sounds about 10000 * k / 128, e.g. frame 64 gives 5000.
    ASSERT_EQ(player.rampLength, 128);
    const std::vector<float> left = mixLeft(200);
    for (int k = 0; k < 128; ++k)
        EXPECT_NEAR(left[static_cast<size_t>(k)], 10000.0f * static_cast<float>(k) / 128, 1.0f) << k;
    EXPECT_EQ(left[128], 10000.0f);
    EXPECT_EQ(left[199], 10000.0f);
    EXPECT_EQ(player.mixChannels[0].currentLeft, 255 * 256);
    EXPECT_EQ(player.mixChannels[0].rampSamplesLeft, 0);
    EXPECT_EQ(player.mixChannels[0].leftRampStep, 0.0f);
}

// The reference run is taken first; SetUp then resets the voice so the split run starts from
// silence too.
TEST_F(Ramp, RampCutByASpanEndFinishesInTheNextSpan)
{
    const std::vector<float> whole = mixLeft(200);
    SetUp();
    std::vector<float> first = mixLeft(100);
    // A span of 100 frames stops the ramp with 128 - 100 = 28 frames still to go.
    EXPECT_EQ(player.mixChannels[0].rampSamplesLeft, 28);
    const std::vector<float> second = mixLeft(100);
    first.insert(first.end(), second.begin(), second.end());
    for (size_t i = 0; i < whole.size(); ++i)
        EXPECT_NEAR(first[i], whole[i], 1.0f) << i;
    EXPECT_EQ(first[130], 10000.0f);
}

// After 64 frames the gain is half, about 5000. Dropping the volume to 0 starts a new 128-frame
// ramp down from there: 2500 at frame 64 and near 0 by frame 127. The right side keeps its full
// gain.
TEST_F(Ramp, TargetChangeRestartsFromTheGainReached)
{
    mixLeft(64);
    player.mixChannels[0].leftVolume = 0;
    const std::vector<float> left = mixLeft(200);
    EXPECT_NEAR(left[0], 5000.0f, 60.0f);
    EXPECT_NEAR(left[64], 2500.0f, 60.0f);
    EXPECT_NEAR(left[127], 0.0f, 60.0f);
    EXPECT_EQ(left[150], 0.0f);
    EXPECT_EQ(player.mixChannels[0].currentLeft, 0);
    EXPECT_EQ(player.mixChannels[0].currentRight, 255 * 256);
}

// ---------------------------------------------------------------------------------------
// The block fill
// ---------------------------------------------------------------------------------------
int ticksSeen = 0;
// The handler counts each tick and then runs the normal sequencer tick.
void countingTick(Player& played)
{
    ++ticksSeen;
    sequencerTick(played);
}

// Blocks are 884 frames and ticks 882, so block 0 ticks at frames 0 and 882, leaving 880. Block 1
// ticks at its frame 880, leaving 882 - 4 = 878. After 100 blocks the write cursor wraps to 0.
TEST(FillBlock, TicksOnFrameBoundariesClockAndRecords)
{
    PlayingSong play(basicSong());
    ASSERT_NE(play.module, nullptr);
    play.module->tickHandler = countingTick;
    ticksSeen = 0;
    ASSERT_EQ(player.blockFrames, 884);
    ASSERT_EQ(player.blockCount, 100);
    renderNextBlock(player);
    EXPECT_EQ(ticksSeen, 2); // at frames 0 and 882
    EXPECT_EQ(play.module->tickSamplesLeft, 880);
    EXPECT_EQ(player.positionRecords[0].timeMs, 19);
    EXPECT_EQ(player.positionRecords[0].order, 0);
    EXPECT_EQ(player.positionRecords[0].row, 0);
    renderNextBlock(player);
    EXPECT_EQ(ticksSeen, 3);
    EXPECT_EQ(play.module->tickSamplesLeft, 878);
    EXPECT_EQ(player.positionRecords[1].timeMs, 38);
    for (int b = 2; b < 100; ++b)
        renderNextBlock(player);
    EXPECT_EQ(player.writeBlock.load(), 0);
    // Row 1 starts at tick 6, frame 5292, inside block 5.
    EXPECT_EQ(player.positionRecords[4].row, 0);
    // Row 1 starts at frame 5292 = 6 * 882, which lies in block 5 (frames 4420 to 5303). The
    // records show each block's end, so record 4 still shows row 0.
    EXPECT_EQ(player.positionRecords[5].row, 1);
}

// With two voices panned hard apart, most frames after 200 are nonzero on each side, and each
// voice's opposite-side volume is 0.
TEST(FillBlock, MixesAndConvertsTheBlock)
{
    XmSong song = basicSong(2, 20000);
    song.patterns[0].at(0, 0) = {49, 1, 0, EffectSetPanning, 0};   // fully left
    song.patterns[0].at(0, 1) = {61, 1, 0, EffectSetPanning, 255}; // fully right
    PlayingSong play(song);
    ASSERT_NE(play.module, nullptr);
    const int16_t* block = renderNextBlock(player);
    ASSERT_NE(block, nullptr);
    int left = 0, right = 0;
    for (int i = 200; i < 884; ++i) {
        left += block[2 * i] != 0;
        right += block[2 * i + 1] != 0;
    }
    EXPECT_GT(left, 600);
    EXPECT_GT(right, 600);
    EXPECT_EQ(player.mixChannels[0].rightVolume, 0);
    EXPECT_EQ(player.mixChannels[1].leftVolume, 0);
}

} // namespace
