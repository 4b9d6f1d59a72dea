// test_part_balance.cpp: a part's margin over the rest in a band, its level under the
// mix, and the highs at scene starts against other bar starts, on renders made up here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tools/songstat/order_start_highs.h"
#include "tools/songstat/part_balance.h"

using namespace songstat;

namespace {

constexpr double twoPi = 6.283185307179586;

// One second of sines (Hz, amplitude) on both sides, as order 0, row 0.
SongRender sines(const std::vector<std::pair<double, double>>& partials)
{
    SongRender song;
    for (int i = 0; i < 44100; ++i) {
        double value = 0;
        for (const auto& [hertz, amplitude] : partials)
            value += amplitude * std::sin(twoPi * hertz * i / 44100.0);
        song.left.push_back(static_cast<float>(value));
        song.right.push_back(static_cast<float>(value));
    }
    song.rows.push_back({0, 0, 0});
    return song;
}

} // namespace

TEST(PartBalance, MarginCountsOnlyTheBand)
{
    // The rest is louder overall but half as loud in the band: the part leads by 6 dB.
    const SongRender part = sines({{1000, 4000}});
    const SongRender rest = sines({{1000, 2000}, {100, 16000}, {5000, 16000}});
    EXPECT_NEAR(bandMarginDb(part, rest, {wholeSong(part)}, presenceBand), 6.02, 0.1);
    // Over two spans the powers add before they are compared: silence in the part's second
    // half takes 3 dB off.
    const SongRender halfPart = sines({{1000, 4000}});
    SongRender halfSilent = halfPart;
    std::fill(halfSilent.left.begin() + 22050, halfSilent.left.end(), 0.0f);
    std::fill(halfSilent.right.begin() + 22050, halfSilent.right.end(), 0.0f);
    EXPECT_NEAR(bandMarginDb(halfSilent, rest, {{0, 22050}, {22050, 44100}}, presenceBand), 3.0, 0.2);
    EXPECT_NEAR(levelUnderMixDb(part, sines({{1000, 40000}}), wholeSong(part)), 20.0, 0.01);
}

TEST(OrderStartHighs, ComparesSceneStartsWithOtherBarStarts)
{
    // Rows of 2000 frames; orders 0 and 1 of 16 rows. A burst of 10 kHz on rows 0 and 8
    // of order 1 (the scene's start and an ordinary bar), ten times louder on row 0.
    SongRender song;
    song.left.assign(64000, 0.0f);
    song.right.assign(64000, 0.0f);
    for (int i = 0; i < 32; ++i)
        song.rows.push_back({i / 16, i % 16, 2000 * i});
    for (const auto& [row, amplitude] : {std::pair{16, 10000.0}, {24, 1000.0}})
        for (int i = 0; i < 4000; ++i)
            song.left[static_cast<size_t>(2000 * row + i)] =
                static_cast<float>(amplitude * std::sin(twoPi * 10000 * i / 44100.0));
    const HighsJump jump = highsAtSceneStarts(
        song, [](const RowStart& r) { return r.order == 1 && r.row == 0; },
        [](const RowStart& r) { return r.order == 1 && r.row == 8; });
    EXPECT_EQ(jump.scenes, 1);
    EXPECT_EQ(jump.ordinary, 1);
    EXPECT_NEAR(jump.sceneDb - jump.ordinaryDb, 20.0, 0.5);
}
