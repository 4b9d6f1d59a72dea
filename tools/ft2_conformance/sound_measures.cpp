// sound_measures.cpp: RMS levels and percentiles.
#include "tools/ft2_conformance/sound_measures.h"

#include <algorithm>
#include <cmath>

namespace ft2conformance {

namespace {

constexpr double silenceDb = -200;
constexpr double quietestFloorDb = -100;

} // namespace

double decibels(double power)
{
    return power > 0 ? std::max(10 * std::log10(power), silenceDb) : silenceDb;
}

double stretchLevel(const std::vector<float>& samples, size_t first, size_t last)
{
    last = std::min(last, samples.size());
    if (first >= last)
        return silenceDb;
    double sum = 0;
    for (size_t i = first; i < last; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return decibels(sum / static_cast<double>(last - first));
}

std::vector<double> loudnessEnvelope(const std::vector<float>& samples, size_t frameLength)
{
    std::vector<double> levels;
    for (size_t first = 0; first + frameLength <= samples.size(); first += frameLength)
        levels.push_back(stretchLevel(samples, first, first + frameLength));
    return levels;
}

double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const double at = std::clamp(share, 0.0, 1.0) * static_cast<double>(values.size() - 1);
    const auto below = static_cast<size_t>(at);
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

FlooredEnvelope floorEnvelope(const std::vector<double>& levels, double belowPeak)
{
    FlooredEnvelope floored{levels, quietestFloorDb};
    if (!levels.empty())
        floored.floor =
            std::max(*std::max_element(levels.begin(), levels.end()) - belowPeak, quietestFloorDb);
    for (double& level : floored.levels)
        level = std::max(level, floored.floor);
    return floored;
}

} // namespace ft2conformance
