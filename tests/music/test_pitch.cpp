// Tests of music/pitch.cpp: note periods, frequencies in both tables, the step, and the
// bounds that keep the step below 256 samples per frame.
#include "music/pitch.h"

#include <gtest/gtest.h>

using namespace kelpplay;

namespace {

TEST(Pitch, NotePeriods)
{
    EXPECT_EQ(linearNotePeriod(48, 0), 4608); // C in octave 4
    EXPECT_EQ(linearNotePeriod(48, -14), 4615);
    EXPECT_EQ(linearNotePeriod(48, 127), 4545); // the division truncates toward zero
    EXPECT_EQ(linearNotePeriod(49, 0), 4544);
}

TEST(Pitch, AmigaNotePeriodsFromTheFormatsTable)
{
    EXPECT_EQ(amigaNotePeriod(48, 0), 1712); // C-4: 428 x 4
    EXPECT_EQ(amigaNotePeriod(49, 0), 1616); // C#-4
    EXPECT_EQ(amigaNotePeriod(60, 0), 856);  // an octave up halves the period
    EXPECT_EQ(amigaNotePeriod(0, 0), 27392);
    EXPECT_EQ(amigaNotePeriod(48, -128), amigaNotePeriod(47, 0)); // a semitone down
    EXPECT_EQ(amigaNotePeriod(48, 16), 1700);                     // one table step up
    EXPECT_EQ(amigaNotePeriod(48, 8), (1712 + 1700) / 2);         // halfway, interpolated
    EXPECT_EQ(amigaNotePeriod(59, 127), 856);                     // B with the highest finetune
    EXPECT_EQ(amigaNotePeriod(500, 0), amigaNotePeriod(119, 0));  // notes stop at B-9
}

TEST(Pitch, NearestNote)
{
    EXPECT_EQ(nearestNote(true, 4608, 0), 48);
    EXPECT_EQ(nearestNote(true, 4608 - 31, 0), 48);
    EXPECT_EQ(nearestNote(true, 4608 - 33, 0), 49);
    EXPECT_EQ(nearestNote(true, 4608 - 32, 0), 49);       // halfway: the higher note
    EXPECT_EQ(nearestNote(true, 4608 - 32, 0, true), 48); // or the lower
    EXPECT_EQ(nearestNote(false, 1700, 0), 48);
    EXPECT_EQ(nearestNote(false, 1620, 0), 49);
    EXPECT_EQ(nearestNote(false, 0, 0), 119);
    EXPECT_EQ(nearestNote(false, 100000, 0), 0);
}

struct FrequencyCase {
    const char* name;
    int32_t period, offset;
    bool linear;
    int32_t frequency;
    bool sixteenBitPeriods = false; // FT2's reading of linear periods
};

class Frequency : public ::testing::TestWithParam<FrequencyCase> {};

TEST_P(Frequency, FromPeriod)
{
    const FrequencyCase& c = GetParam();
    EXPECT_EQ(periodToFrequency(c.period, c.offset, c.linear, 44100, false, c.sixteenBitPeriods),
              c.frequency);
}

INSTANTIATE_TEST_SUITE_P(
    Pitch, Frequency,
    ::testing::Values(
        FrequencyCase{"C4", 4608, 0, true, 8363}, FrequencyCase{"SemitoneUp", 4608, 64, true, 8860},
        FrequencyCase{"OctaveDown", 5376, 0, true, 4181}, FrequencyCase{"LowestIs100", 20000, 0, true, 100},
        FrequencyCase{"NegativePeriodBounded", -20000, 0, true, 256 * 44100 - 1},
        FrequencyCase{"Amiga", 1712, 0, false, 8362}, FrequencyCase{"AmigaWithOffset", 1700, 12, false, 8362},
        FrequencyCase{"AmigaNegative", -1712, 0, false, 100},
        FrequencyCase{"AmigaTiny", 1, 0, false, 256 * 44100 - 1},
        FrequencyCase{"SixteenBitC4", 4608, 0, true, 8363, true},
        FrequencyCase{"SixteenBitSemitoneUp", 4608, 64, true, 8860, true},
        FrequencyCase{"SixteenBitPeriodOne", 1, 0, true, 534749, true},
        FrequencyCase{"SixteenBitBelowTheLowestOctaves", 9708, 0, true, 0, true},
        FrequencyCase{"SixteenBitWrapsHigh", 14808, 0, true, 2219630, true},
        FrequencyCase{"SixteenBitPeriodOverflows", 65536 + 4608, 0, true, 8363, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Pitch, StepIn32Point32)
{
    MixChannel voice{};
    setVoiceStep(&voice, 8363, 44100);
    EXPECT_EQ(voice.step, 0);
    EXPECT_EQ(voice.stepFraction, 814485521u);
    setVoiceStep(&voice, 44100 * 3 + 22050, 44100);
    EXPECT_EQ(voice.step, 3);
    EXPECT_EQ(voice.stepFraction, 0x80000000u);
    setVoiceStep(&voice, 256 * 44100 - 1, 44100);
    EXPECT_EQ(voice.step, 255);
}

} // namespace
