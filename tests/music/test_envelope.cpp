// Tests of music/envelope.cpp: interpolation in 16.16, the end, sustain and loop.
#include "music/envelope.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kelpplay;

namespace {

// Drives one volume envelope through stepEnvelope a step at a time and records the value after
// each step. The points array holds at most 20 points, so a test must not pass more than 20.
struct EnvelopeRun {
    EnvelopePoint points[20] = {};
    uint8_t count = 0;
    uint8_t type = EnvelopeOn;
    // Sustain and the two loop bounds are indexes into points, not ticks.
    uint8_t sustain = 0, loopStart = 0, loopEnd = 0;
    MusicChannel channel{};

    EnvelopeRun(std::vector<EnvelopePoint> given)
    {
        for (size_t i = 0; i < given.size(); ++i)
            points[i] = given[i];
        count = static_cast<uint8_t>(given.size());
        // The value before the first step. It is 64, so a test can tell whether the first step
        // moved it.
        channel.volumeEnvelope.value = 64;
    }
    // Values after each of n steps.
    std::vector<int32_t> steps(int n)
    {
        std::vector<int32_t> values;
        for (int i = 0; i < n; ++i) {
            // Flags are cleared before each step, so after a run they show what the last step set.
            channel.flags = 0;
            // Once the envelope is finished it is no longer stepped, and the value is recorded as
            // it stands.
            if (!channel.volumeEnvelope.finished)
                stepEnvelope(&channel, &channel.volumeEnvelope, type, count, points, loopEnd, loopStart,
                             sustain, UpdateVolume);
            values.push_back(channel.volumeEnvelope.value);
        }
        return values;
    }
};

TEST(Envelope, InterpolatesBetweenPointsAndHoldsTheLast)
{
    EnvelopeRun run({{0, 64}, {17, 14}, {41, 29}});
    const std::vector<int32_t> values = run.steps(50);
    EXPECT_EQ(values[0], 64);
    // The slope from 64 to 14 over 17 ticks is -50/17, about -2.94, so the first step gives 61.
    EXPECT_EQ(values[1], 61);
    EXPECT_EQ(values[17], 14);
    EXPECT_EQ(values[41], 29);
    EXPECT_EQ(values[49], 29);
    EXPECT_TRUE(run.channel.volumeEnvelope.finished);
    // Between ticks 17 and 41 the slope is 15/24, or 40960 in 16.16. The value drops the fraction,
    // so tick 29 gives 14 + 491520/65536, which is 14 + 7 = 21.
    for (int t = 18; t < 41; ++t)
        EXPECT_EQ(values[static_cast<size_t>(t)], 14 + (40960 * (t - 17)) / 65536) << t;
}

TEST(Envelope, SustainHoldsUntilKeyOffThenContinues)
{
    EnvelopeRun run({{0, 64}, {4, 32}, {8, 0}});
    run.type = EnvelopeOn | EnvelopeSustain;
    run.sustain = 1;
    std::vector<int32_t> values = run.steps(10);
    EXPECT_EQ(values[4], 32);
    EXPECT_EQ(values[9], 32);
    // While held at the sustain point, the step still asks for a volume update.
    EXPECT_NE(run.channel.flags & UpdateVolume, 0);
    run.channel.keyOff = 1;
    values = run.steps(5);
    EXPECT_EQ(values[0], 32);
    // Released from 32 at tick 4 toward 0 at tick 8, it falls 8 a step.
    EXPECT_EQ(values[1], 24);
    EXPECT_EQ(values[4], 0);
    EXPECT_TRUE(run.channel.volumeEnvelope.finished);
}

TEST(Envelope, LoopJumpsBackWithoutOutputtingTheLoopEnd)
{
    EnvelopeRun run({{0, 0}, {2, 64}, {4, 32}, {10, 0}});
    run.type = EnvelopeOn | EnvelopeLoop;
    run.loopStart = 1;
    run.loopEnd = 2;
    const std::vector<int32_t> values = run.steps(9);
    // The loop end (tick 4, value 32) is never output. Reaching it gives the loop start's 64, then
    // 48 halfway back toward 32, and so on with a period of two.
    const std::vector<int32_t> expected = {0, 32, 64, 48, 64, 48, 64, 48, 64};
    EXPECT_EQ(values, expected);
}

TEST(Envelope, EqualTicksDoNotDivide)
{
    EnvelopeRun run({{0, 10}, {3, 40}, {3, 0}, {5, 20}});
    const std::vector<int32_t> values = run.steps(6);
    EXPECT_EQ(values[3], 40);
    EXPECT_EQ(values[4], 40);
}

} // namespace
