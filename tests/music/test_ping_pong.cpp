// Tests of music/ping_pong.cpp: the folded reflection lands where reflecting at the loop ends
// one at a time lands, for every kind of overshoot, so the mixer's output cannot change.
#include "music/ping_pong.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace kelpplay;

namespace {

constexpr int64_t one = int64_t{1} << 32; // 1.0 in 32.32

// The mixer's former reflection: one end at a time until the position is inside the loop.
int64_t reflectOneByOne(int64_t position, int64_t low, int64_t high, int32_t* direction)
{
    if (*direction != 1) {
        position = 2 * low - position - 1;
        *direction = 1;
    } else {
        position = 2 * high - position - 1;
        *direction = 2;
    }
    while (position < low || position >= high) {
        if (position >= high) {
            position = 2 * high - position - 1;
            *direction = 2;
        } else {
            position = 2 * low - position - 1;
            *direction = 1;
        }
    }
    return position;
}

struct Landing {
    int64_t position;
    int32_t direction;
};

void expectSameLanding(int64_t position, int64_t low, int64_t high, int32_t direction)
{
    Landing expected{0, direction}, folded{0, direction};
    expected.position = reflectOneByOne(position, low, high, &expected.direction);
    folded.position = reflectIntoLoop(position, low, high, &folded.direction);
    ASSERT_EQ(folded.position, expected.position)
        << "position " << position << " loop [" << low << ", " << high << ") direction " << direction;
    ASSERT_EQ(folded.direction, expected.direction)
        << "position " << position << " loop [" << low << ", " << high << ") direction " << direction;
}

TEST(PingPong, OneSampleLoopAtTheHighestStep)
{
    // A 1-sample loop passed by almost 256 samples in one frame: the worst case of the format.
    const int64_t low = 10 * one, high = 11 * one;
    const int64_t step = 256 * one - 1;
    for (int64_t start : {low, low + 1, high - 1, low + one / 2})
        for (int32_t direction : {1, 2}) {
            const int64_t moved = direction == 1 ? start + step : start - step;
            expectSameLanding(moved, low, high, direction);
        }
}

TEST(PingPong, EveryOvershootAroundTheEnds)
{
    // Positions a few units on either side of each multiple of the loop length, where an
    // off-by-one in the fold would show, for small loops and a loop starting at 0.
    for (int64_t length : {int64_t{1}, int64_t{2}, int64_t{3}, one, 3 * one + 5})
        for (int64_t low : {int64_t{0}, 7 * one})
            for (int64_t lengths = 0; lengths <= 6; ++lengths)
                for (int64_t offset = -3; offset <= 3; ++offset) {
                    const int64_t high = low + length;
                    expectSameLanding(high + lengths * length + offset, low, high, 1);
                    expectSameLanding(low - lengths * length + offset, low, high, 2);
                }
}

TEST(PingPong, RandomRunsMatchTheOneByOneReflection)
{
    // Runs of the mixer: a voice inside the loop moves by whole frames of its step, in
    // either direction, up to and past the end it heads for (a run may also stop a hair
    // short of it, by the rounding of its frame count).
    std::mt19937_64 random(20240601);
    std::uniform_int_distribution<int64_t> lengths(1, 40), starts(0, 5000), fractions(0, one - 1);
    std::uniform_int_distribution<int64_t> steps(1, 256 * one - 1), frames(1, 4);
    std::uniform_int_distribution<int64_t> hairs(0, 255);
    for (int i = 0; i < 50000; ++i) {
        const int64_t low = starts(random) * one;
        const int64_t length = (i % 3 == 0 ? 1 : lengths(random)) * one;
        const int64_t high = low + length;
        const int32_t direction = i % 2 == 0 ? 1 : 2;
        const int64_t travel = steps(random) * frames(random);
        int64_t position = low + fractions(random) % length;
        if (i % 7 == 0)
            position = direction == 1 ? high - hairs(random) - 1 : low + hairs(random);
        else
            position = direction == 1 ? std::max(position + travel, high) : std::min(position - travel, low);
        expectSameLanding(position, low, high, direction);
    }
}

} // namespace
