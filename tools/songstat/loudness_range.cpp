// loudness_range.cpp: the K-weighting (a high shelf for the head, a high-pass for the
// lows) as two biquads at the render's rate, then running sums of the squared output.
#include "tools/songstat/loudness_range.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace songstat {

namespace {

constexpr double pi = 3.141592653589793;
constexpr double absoluteGate = -70.0;
constexpr double relativeGate = -20.0;
constexpr double integratedRelativeGate = -10.0;

struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x)
    {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

Biquad headShelf(double rate)
{
    const double k = std::tan(pi * 1681.974450955533 / rate);
    const double q = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

Biquad lowCut(double rate)
{
    const double k = std::tan(pi * 38.13547087602444 / rate);
    const double q = 0.5003270373238773;
    const double a0 = 1 + k / q + k * k;
    return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

// The K-weighted power of each frame of one side over the span, in full-scale units.
std::vector<double> weightedPower(const std::vector<float>& side, const Span& span)
{
    Biquad shelf = headShelf(frameRate), cut = lowCut(frameRate);
    std::vector<double> power;
    power.reserve(static_cast<size_t>(span.last - span.first));
    for (int64_t i = span.first; i < span.last; ++i) {
        const double y = cut.run(shelf.run(side[static_cast<size_t>(i)] / 32768.0));
        power.push_back(y * y);
    }
    return power;
}

double lufs(double meanSquare)
{
    return -0.691 + 10 * std::log10(std::max(meanSquare, 1e-30));
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(std::lround(p * double(values.size() - 1)))];
}

// The K-weighted loudness of each window of `seconds` (both sides) starting every 0.1 s
// that lies wholly inside the span.
std::vector<double> windowLoudness(const SongRender& song, const Span& span, double seconds)
{
    const std::vector<double> left = weightedPower(song.left, span);
    const std::vector<double> right = weightedPower(song.right, span);
    std::vector<double> sums(left.size() + 1, 0.0); // running sum of both sides
    for (size_t i = 0; i < left.size(); ++i)
        sums[i + 1] = sums[i] + left[i] + right[i];
    const auto window = static_cast<size_t>(seconds * frameRate);
    const auto step = static_cast<size_t>(shortTermStepSeconds * frameRate);
    std::vector<double> loudness;
    for (size_t start = 0; start + window <= left.size(); start += step)
        loudness.push_back(lufs((sums[start + window] - sums[start]) / double(window)));
    return loudness;
}

double meanPowerLoudness(const std::vector<double>& loudness)
{
    double power = 0;
    for (double l : loudness)
        power += std::pow(10.0, l / 10);
    return 10 * std::log10(power / double(loudness.size()));
}

} // namespace

std::vector<double> shortTermLoudness(const SongRender& song, const Span& span)
{
    return windowLoudness(song, span, shortTermSeconds);
}

double integratedLoudness(const SongRender& song, const Span& span)
{
    std::vector<double> loud;
    for (double l : windowLoudness(song, span, momentarySeconds))
        if (l > absoluteGate)
            loud.push_back(l);
    if (loud.empty())
        return absoluteGate;
    const double gate = meanPowerLoudness(loud) + integratedRelativeGate;
    std::vector<double> kept;
    std::copy_if(loud.begin(), loud.end(), std::back_inserter(kept), [&](double l) { return l > gate; });
    return meanPowerLoudness(kept);
}

double loudnessRange(const std::vector<double>& shortTerm)
{
    std::vector<double> loud;
    std::copy_if(shortTerm.begin(), shortTerm.end(), std::back_inserter(loud),
                 [](double l) { return l > absoluteGate; });
    if (loud.empty())
        return 0;
    const double gate = meanPowerLoudness(loud) + relativeGate;
    std::vector<double> kept;
    std::copy_if(loud.begin(), loud.end(), std::back_inserter(kept), [&](double l) { return l > gate; });
    return percentile(kept, 0.95) - percentile(kept, 0.10);
}

} // namespace songstat
