// Tests of tools/ft2_conformance/judge_sides.cpp: lr, a side against FT2's recording.
#include <gtest/gtest.h>

#include <cmath>

#include "sound_fixture.h"
#include "tools/ft2_conformance/judgements.h"

using namespace ft2conformance;
using namespace ft2fixture;

namespace {

// Two notes of 0.5 s with a rest between, as a test's recording might be.
std::vector<float> recording()
{
    return joined(joined(tone(0.5, 0.4, 220), std::vector<float>(frames(0.25), 0.0f)), tone(0.5, 0.2, 330));
}

bool judged(const std::vector<float>& heard)
{
    return compareSides(heard, recording(), rate, SideLimits{}).passed;
}

} // namespace

TEST(JudgeSides, TheSameNotesAtAnotherLevelAgree)
{
    EXPECT_TRUE(judged(scaled(recording(), 0.3)));
    EXPECT_TRUE(compareSides(std::vector<float>(frames(1), 0.0f), std::vector<float>(frames(1), 0.0f), rate,
                             SideLimits{})
                    .passed);
}

TEST(JudgeSides, ANoteCutShortOrPlayedIntoTheRestDisagrees)
{
    EXPECT_FALSE(judged(silenced(recording(), 0.9, 1.25)));                  // the second note cut
    EXPECT_FALSE(judged(joined(tone(1.25, 0.4, 220), tone(0.0, 0.2, 330)))); // the first held on
    EXPECT_FALSE(judged(std::vector<float>(frames(1.25), 0.0f)));            // silent
}

TEST(JudgeSides, APitchOffByASemitoneDisagreesAndOneOffByATenthAgrees)
{
    const auto shifted = [](double semitones) {
        const double ratio = std::pow(2.0, semitones / 12);
        return joined(joined(tone(0.5, 0.4, 220 * ratio), std::vector<float>(frames(0.25), 0.0f)),
                      tone(0.5, 0.2, 330 * ratio));
    };
    EXPECT_FALSE(judged(shifted(1)));
    EXPECT_TRUE(judged(shifted(0.1)));
}

TEST(JudgeSides, LimitsWidenForModulesJudgedMoreLoosely)
{
    // Every third 10 ms frame 6 dB down: 2 dB apart on average, a third of the frames over 5.
    std::vector<float> wobbling = recording();
    for (size_t i = 0; i < wobbling.size(); ++i)
        if (i / 441 % 3 == 2)
            wobbling[i] = static_cast<float>(wobbling[i] * std::pow(10.0, -6 / 20.0));
    EXPECT_FALSE(judged(wobbling));
    EXPECT_TRUE(compareSides(wobbling, recording(), rate, SideLimits{2.5, 0.4}).passed);
    EXPECT_FALSE(compareSides(wobbling, recording(), rate, SideLimits{1.5, 0.4}).passed);
}
