// test_band_energy.cpp: the band measures put a sine's power in its own band and see a
// burst rise exactly where it starts.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tools/songstat/band_energy.h"

using namespace songstat;

namespace {

constexpr double rate = 44100.0;
constexpr double twoPi = 6.283185307179586;

std::vector<float> sine(double hertz, size_t frames, size_t from = 0)
{
    std::vector<float> samples(frames);
    for (size_t i = from; i < frames; ++i)
        samples[i] = static_cast<float>(10000.0 * std::sin(twoPi * hertz * static_cast<double>(i) / rate));
    return samples;
}

} // namespace

TEST(BandEnergy, ASinesPowerLiesInItsOwnBand)
{
    struct Case {
        double hertz;
        Band band;
    };
    const Case cases[] = {
        {50, {30, 70}}, {100, {0, 150}}, {1000, {150, 2000}}, {4000, {2000, 6000}}, {10000, {8400, 30000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hertz);
        const std::vector<float> samples = sine(c.hertz, 44100);
        const std::vector<double> spectrum = powerSpectrum(samples, 0, 44100, 4096);
        const double all = bandPower(spectrum, {0, 30000}, 4096, rate);
        EXPECT_GT(bandPower(spectrum, c.band, 4096, rate) / all, 0.95);
    }
}

TEST(BandEnergy, PowerSpectrumOnlyReadsTheGivenStretch)
{
    std::vector<float> samples = sine(1000, 44100);
    std::fill(samples.begin(), samples.begin() + 22050, 0.0f);
    EXPECT_EQ(bandPower(powerSpectrum(samples, 0, 20000, 4096), {0, 30000}, 4096, rate), 0.0);
    EXPECT_GT(bandPower(powerSpectrum(samples, 24000, 44100, 4096), {0, 30000}, 4096, rate), 0.0);
}

TEST(BandEnergy, ABurstRisesWhereItStartsAndNowhereElse)
{
    // A 50 Hz tone from frame 20000 on, over a quiet 5 kHz tone throughout.
    std::vector<float> samples = sine(50, 44100, 20000);
    const std::vector<float> quiet = sine(5000, 44100);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] += quiet[i] * 0.01f;
    const Band low{30, 70};
    EXPECT_GT(bandRiseDb(samples, 20000, low, 2048, rate), 20.0);
    EXPECT_NEAR(bandRiseDb(samples, 10000, low, 2048, rate), 0.0, 1.0);
    EXPECT_NEAR(bandRiseDb(samples, 32000, low, 2048, rate), 0.0, 1.0);
    // The high band does not move at the burst.
    EXPECT_NEAR(bandRiseDb(samples, 20000, {4000, 6000}, 2048, rate), 0.0, 1.0);
}

TEST(BandEnergy, RiseAtTheSignalsEdgesCountsSilenceOutside)
{
    const std::vector<float> samples = sine(50, 8192);
    EXPECT_GT(bandRiseDb(samples, 0, {30, 70}, 2048, rate), 20.0);
    EXPECT_LT(bandRiseDb(samples, 8192, {30, 70}, 2048, rate), -20.0);
}
