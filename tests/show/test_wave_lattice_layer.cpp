// Tests of the wave lattice's running sum: set afresh at each i, carried across j and k.
#include "show/layers/wave_lattice_layer.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr double step = M_PI / 4; // 45 degrees

// d of cell (i, j, k) summed independently in double precision.
double expectedRunningValue(double t, double g, int i, int j, int k)
{
    const double base = t * 0.5;
    double d = -g * std::cos(base + (i - 16) * step);
    for (int jj = 0; jj <= j; ++jj) {
        d -= g * std::sin(base + (jj - 16 - i) * step);
        const int lastK = jj < j ? 15 : k;
        for (int kk = 0; kk <= lastK; ++kk)
            d -= g * std::cos(base + (kk - 16 - jj) * step);
    }
    return d;
}

TEST(WaveLattice, RunningValueCarriesAcrossTheWholeOfEachI)
{
    const float t = 3.3f;
    const float g = 0.5f;
    int visited = 0;
    forEachWaveCell(t, g, [&](int32_t i, int32_t j, int32_t k, float d) {
        ASSERT_EQ(i * 256 + j * 16 + k, visited) << "cells visited out of order";
        ++visited;
        ASSERT_NEAR(d, expectedRunningValue(t, g, i, j, k), 2e-5) << i << " " << j << " " << k;
    });
    EXPECT_EQ(visited, 4096);
}

TEST(WaveLattice, EachKRunEndsWhereItBegan)
{
    std::vector<float> values;
    forEachWaveCell(1.1f, 0.5f, [&](int32_t i, int32_t j, int32_t, float d) {
        if (i == 2 && j == 5)
            values.push_back(d);
    });
    ASSERT_EQ(values.size(), 16u);
    // The value before the run is the last one minus its own k term, i.e. the 16 terms
    // sum to nothing: the first and the seventeenth term would be equal.
    const double firstTerm = 0.5 * std::cos(1.1 * 0.5 + (0 - 16 - 5) * step);
    EXPECT_NEAR(values.back(), values.front() + firstTerm, 1e-5);
}

TEST(WaveLattice, AmplitudeIsHalfBetweenPulses)
{
    EXPECT_FLOAT_EQ(waveLatticeAmplitude(2.0f, 0.0f), 0.5f);
    EXPECT_FLOAT_EQ(waveLatticeAmplitude(0.0f, 1.0f), 0.45f);
}

} // namespace
