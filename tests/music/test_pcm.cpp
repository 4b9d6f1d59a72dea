// Tests of music/pcm.cpp: rounding to nearest with ties to even, and clipping.
#include "music/pcm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

using namespace kelpplay;

namespace {

TEST(Pcm, RoundsTiesToEvenAndClips)
{
    const std::vector<std::pair<float, int16_t>> cases = {
        {0.5f, 0},           {1.5f, 2},         {2.5f, 2},         {-0.5f, 0},
        {-1.5f, -2},         {0.49f, 0},        {0.51f, 1},        {-2.7f, -3},
        {32766.5f, 32766},   {32767.4f, 32767}, {32767.5f, 32767}, {40000.f, 32767},
        {-32768.5f, -32768}, {-1e9f, -32768},   {INFINITY, 32767}, {-INFINITY, -32768}};
    std::vector<float> source;
    for (const auto& c : cases)
        source.push_back(c.first);
    if (source.size() % 2)
        source.push_back(0);
    std::vector<int16_t> out(source.size(), 99);
    convertToPcm16(out.data(), source.data(), static_cast<int32_t>(source.size() / 2));
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(out[i], cases[i].second) << "from " << cases[i].first;
}

// Each value alone at every place of a block whose length is not a multiple of eight
// samples, so that it goes through the wide path and the sample-by-sample tail alike.
TEST(Pcm, SameResultAtEveryPlaceInABlock)
{
    const std::vector<std::pair<float, int16_t>> cases = {
        {2.5f, 2},          {-1.5f, -2},   {3.5f, 4},        {32767.5f, 32767},
        {-40000.f, -32768}, {NAN, -32768}, {INFINITY, 32767}};
    for (const auto& c : cases) {
        for (size_t at = 0; at < 22; ++at) {
            std::vector<float> source(22, 0.0f);
            source[at] = c.first;
            std::vector<int16_t> out(22, 99);
            convertToPcm16(out.data(), source.data(), 11);
            EXPECT_EQ(out[at], c.second) << "from " << c.first << " at " << at;
            EXPECT_EQ(out[at == 0 ? 1 : 0], 0) << "a neighbour of " << c.first << " at " << at;
        }
    }
}

TEST(Pcm, NothingForEmptyOrNull)
{
    float source[2] = {100, 200};
    int16_t out[2] = {7, 7};
    convertToPcm16(out, source, 0);
    convertToPcm16(out, source, -3);
    convertToPcm16(nullptr, source, 1);
    convertToPcm16(out, nullptr, 1);
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(out[1], 7);
}

} // namespace
