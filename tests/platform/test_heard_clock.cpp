// Tests of when handed-over sound is heard (platform/sdl/heard_clock.cpp), against a made-up
// sound system that holds a buffer, asks for sound in blocks and may start late or run dry.
#include "platform/sdl/heard_clock.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
constexpr int32_t rate = 44100;
constexpr int64_t handOverFrames = 512;

struct SoundSystem {
    int64_t buffer;   // frames it holds when full
    int64_t block;    // frames of room it waits for before it asks for more
    int64_t startsAt; // clock frame at which the ring's start is heard
    int64_t lossAt;   // clock frame at which it runs dry (-1: never)
    int64_t lossFrames;
};

struct Look {
    int64_t clockFrames;
    int64_t heardStart; // the clock's answer at the last hand-over before
    int64_t trueStart;  // when the ring's start is heard, for what is heard then
};

// Plays the system for seconds and looks at the clock's answer every tenth of a second.
std::vector<Look> play(const SoundSystem& system, int seconds)
{
    HeardClock clock = heardClockFor(rate, static_cast<int32_t>(system.buffer));
    std::vector<Look> looks;
    int64_t handed = 0, answer = 0;
    for (int64_t t = 0; t < int64_t{seconds} * rate; t += 64) {
        const int64_t lost = system.lossAt >= 0 && t >= system.lossAt ? system.lossFrames : 0;
        const int64_t heard = std::max<int64_t>(t - system.startsAt - lost, 0);
        if (heard + system.buffer - handed >= system.block) {
            while (handed + handOverFrames <= heard + system.buffer) {
                handed += handOverFrames;
                answer = heardStartAfterHandOver(clock, handed, t);
            }
        }
        if (t % (rate / 10) < 64)
            looks.push_back({t, answer, system.startsAt + lost});
    }
    return looks;
}

struct Case {
    const char* name;
    SoundSystem system;
};

class HeardClockCases : public testing::TestWithParam<Case> {};

// Once a second has passed since the start or a loss, the answer is within one hand-over.
TEST_P(HeardClockCases, placesTheHeardSoundWithinOneHandOver)
{
    const SoundSystem& system = GetParam().system;
    for (const Look& look : play(system, 8)) {
        const bool settling = look.clockFrames < system.startsAt + rate ||
                              (system.lossAt >= 0 && look.clockFrames >= system.lossAt &&
                               look.clockFrames < system.lossAt + system.lossFrames + rate);
        if (!settling) {
            EXPECT_NEAR(look.heardStart, look.trueStart, handOverFrames)
                << "at clock frame " << look.clockFrames;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Systems, HeardClockCases,
                         testing::Values(Case{"smallBlocks", {2646, 661, 0, -1, 0}},
                                         Case{"largeBlocks", {8820, 3528, 0, -1, 0}},
                                         Case{"lateStart", {8820, 3528, 8600, -1, 0}},
                                         Case{"runsDry", {2646, 661, 0, 5 * rate, 1323}}),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(HeardClock, NeverPlacesTheSoundBeforeItWasHandedOver)
{
    HeardClock clock = heardClockFor(rate, 2646);
    // A first hand-over at once: the sound cannot be heard before the buffer has played.
    EXPECT_GE(heardStartAfterHandOver(clock, handOverFrames, 0), 2646 - handOverFrames);
}
} // namespace
