// Tests of tools/ft2_conformance/judge_course.cpp: rows, voices and ref.
#include <gtest/gtest.h>

#include "sound_fixture.h"
#include "tools/ft2_conformance/judgements.h"

using namespace ft2conformance;
using namespace ft2fixture;

namespace {

// One tick per (order, row), with the given instruments at the given volumes.
TracedTick tickAt(int order, int row, std::vector<TracedVoice> voices = {})
{
    return {order, row, 0, std::move(voices)};
}

std::vector<TracedTick> ticksOf(int instrument, double volume, int count)
{
    std::vector<TracedTick> ticks;
    for (int i = 0; i < count; ++i)
        ticks.push_back(tickAt(0, i, {{0, instrument, volume}}));
    return ticks;
}

std::vector<TracedTick> joinedTicks(std::vector<TracedTick> a, const std::vector<TracedTick>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(JudgeCourse, ARowNeverPlayedIsNeverInTheTrace)
{
    const std::vector<TracedTick> looping{tickAt(0, 0), tickAt(0, 3), tickAt(0, 0), tickAt(0, 3)};
    EXPECT_TRUE(judgeRowNeverPlayed(looping, 0, 4).passed);
    EXPECT_FALSE(judgeRowNeverPlayed(joinedTicks(looping, {tickAt(0, 4)}), 0, 4).passed);
    EXPECT_FALSE(judgeRowNeverPlayed({}, 0, 4).passed); // nothing played at all
}

TEST(JudgeCourse, VoicesCountTheTicksAnInstrumentIsHeard)
{
    struct Case {
        std::vector<TracedTick> ticks;
        bool passes;
    };
    const Case cases[] = {
        {ticksOf(1, 64, 10), true},
        {ticksOf(1, 64, 9), false},                                  // too short
        {ticksOf(1, 7.9, 20), false},                                // too quiet
        {joinedTicks(ticksOf(1, 64, 10), ticksOf(2, 64, 2)), true},  // a click of the other
        {joinedTicks(ticksOf(1, 64, 10), ticksOf(2, 64, 3)), false}, // the other heard
        {joinedTicks(ticksOf(1, 64, 10), ticksOf(2, 4, 30)), true},  // the other too quiet
    };
    for (const Case& c : cases)
        EXPECT_EQ(judgeVoices(c.ticks, 1, 2).passed, c.passes) << judgeVoices(c.ticks, 1, 2).detail;
}

TEST(JudgeCourse, EnvelopesCorrelateWithThePassingPlayers)
{
    const std::vector<float> song = joined(silenced(tone(1, 0.5, 440), 0.3, 0.6), tone(0.5, 0.2, 220));
    const StereoSound sound{rate, song, song};
    const std::vector<double> envelope = rmsEnvelope(sound);
    ASSERT_EQ(envelope.size(), frames(1.5) / 2205);
    EXPECT_TRUE(judgeEnvelopeCorrelation(sound, envelope).passed);
    // A song that goes on past the passing player's end.
    const std::vector<float> longer = joined(song, tone(1, 0.5, 440));
    EXPECT_FALSE(judgeEnvelopeCorrelation({rate, longer, longer}, envelope).passed);
    std::vector<double> reversed(envelope.rbegin(), envelope.rend());
    EXPECT_FALSE(judgeEnvelopeCorrelation(sound, reversed).passed);
}
