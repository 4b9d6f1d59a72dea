// interpolation.cpp: nearest, cubic and windowed-sinc runs of the voice mixer.
#include "music/interpolation.h"

#include <cmath>

namespace kelpplay {

namespace {

constexpr float fractionScale = 1.0f / 4294967296.0f; // 2^-32

// ---------------------------------------------------------------------------------------
// The sinc's table: 8 taps (3 before the sample, the sample, 4 after) for each of 2048
// phases, in three cutoffs: reading faster than one sample a frame lowers the cutoff, so
// that what the output rate cannot hold is filtered rather than folded back.
// ---------------------------------------------------------------------------------------
constexpr int sincTaps = 8;
constexpr int sincTapsBefore = 3;
constexpr int sincPhaseBits = 11;
constexpr int sincPhases = 1 << sincPhaseBits;
constexpr int sincBands = 3;
constexpr double sincCutoffs[sincBands] = {0.97, 0.97 / 1.25, 0.97 / 1.75};
constexpr double sincBandSteps[sincBands - 1] = {1.18, 1.5}; // the steps each band is used up to
constexpr double kaiserBeta = 7.0;

struct SincTable {
    float coefficients[sincBands][sincPhases][sincTaps];
};

double besselI0(double x)
{
    double sum = 1.0;
    double term = 1.0;
    for (int k = 1; k < 40; ++k) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
    }
    return sum;
}

double kaiser(double x, double halfWidth)
{
    const double r = x / halfWidth;
    return r * r >= 1.0 ? 0.0 : besselI0(kaiserBeta * std::sqrt(1.0 - r * r)) / besselI0(kaiserBeta);
}

// Each phase's taps sum to 1, so that a constant passes unchanged.
void fillSincTable(SincTable* table)
{
    const double pi = 3.14159265358979323846;
    for (int band = 0; band < sincBands; ++band) {
        const double cutoff = sincCutoffs[band];
        for (int phase = 0; phase < sincPhases; ++phase) {
            const double fraction = static_cast<double>(phase) / sincPhases;
            double taps[sincTaps];
            double sum = 0;
            for (int k = 0; k < sincTaps; ++k) {
                const double x = (k - sincTapsBefore) - fraction;
                const double sinc = x == 0 ? 1.0 : std::sin(pi * cutoff * x) / (pi * cutoff * x);
                taps[k] = cutoff * sinc * kaiser(x, sincTaps / 2.0);
                sum += taps[k];
            }
            for (int k = 0; k < sincTaps; ++k)
                table->coefficients[band][phase][k] = static_cast<float>(taps[k] / sum);
        }
    }
}

// Filled once, on first use; read-only after.
const SincTable& sincTable()
{
    static SincTable table;
    static const bool filled = (fillSincTable(&table), true);
    (void)filled;
    return table;
}

int sincBand(int64_t step)
{
    const double samplesPerFrame = std::fabs(static_cast<double>(step) * fractionScale);
    int band = 0;
    while (band < sincBands - 1 && samplesPerFrame > sincBandSteps[band])
        ++band;
    return band;
}

// ---------------------------------------------------------------------------------------
// The kernels: each reads `before` samples before the one at `at` and `after` after it.
// ---------------------------------------------------------------------------------------
struct Nearest {
    static constexpr int before = 0;
    static constexpr int after = 1;
    float operator()(const int16_t* at, uint32_t fraction) const { return at[fraction >> 31]; }
};

// Catmull-Rom: the cubic through the two samples around the position whose slopes point
// from each one's neighbours.
struct Cubic {
    static constexpr int before = 1;
    static constexpr int after = 2;
    float operator()(const int16_t* at, uint32_t fraction) const
    {
        const float a = at[-1], b = at[0], c = at[1], d = at[2];
        const float t = static_cast<float>(fraction) * fractionScale;
        return b + 0.5f * t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a)));
    }
};

struct Sinc {
    static constexpr int before = sincTapsBefore;
    static constexpr int after = sincTaps - sincTapsBefore - 1;
    const float (*phases)[sincTaps]; // the band's table
    float operator()(const int16_t* at, uint32_t fraction) const
    {
        const float* c = phases[fraction >> (32 - sincPhaseBits)];
        const int16_t* s = at - before;
        return c[0] * s[0] + c[1] * s[1] + c[2] * s[2] + c[3] * s[3] + c[4] * s[4] + c[5] * s[5] +
               c[6] * s[6] + c[7] * s[7];
    }
};

// ---------------------------------------------------------------------------------------
// Where a run may read the sample as it lies, and what lies beyond as playback goes on.
// ---------------------------------------------------------------------------------------
struct SampleReach {
    const Sample* sample;
    bool looping;  // the run heads for the loop's end (not a sample without a loop, nor a
                   // voice started past its loop end)
    bool backward; // a ping-pong loop's way back
    int64_t low;   // the first and last index whose stored value is what plays there
    int64_t high;
};

SampleReach reachOf(const Sample& sample, bool backward, int64_t runEnd)
{
    const int64_t loopEnd = int64_t{sample.loopStart} + sample.loopLength;
    const bool looped = (sample.loopMode == LoopForward || sample.loopMode == LoopPingPong) &&
                        sample.loopLength > 0 && runEnd == loopEnd;
    // The loop guard behind a loop's end already holds what follows it; past a sample's
    // end the buffer's zero padding is the silence that follows.
    const int64_t high = looped ? loopEnd : int64_t{sample.length} + 7;
    const int64_t low = backward ? sample.loopStart : 0;
    return {&sample, looped, backward, low, high};
}

int16_t sampleAt(const SampleReach& reach, int64_t index)
{
    const Sample& sample = *reach.sample;
    const int64_t start = sample.loopStart;
    const int64_t length = sample.loopLength;
    if (reach.looping && (index >= start + length || (reach.backward && index < start))) {
        if (sample.loopMode == LoopForward) {
            index = start + (index - start) % length;
        } else {
            int64_t phase = (index - start) % (2 * length);
            if (phase < 0)
                phase += 2 * length;
            index = phase < length ? start + phase : start + 2 * length - 1 - phase;
        }
    }
    return index >= 0 && index < int64_t{sample.length} ? sample.data[index] : 0;
}

template <typename Kernel>
int64_t mixKernelRun(const Kernel& kernel, const SampleReach& reach, int64_t position, int64_t step,
                     float* out, int32_t frames, float* left, float* right, float leftStep, float rightStep)
{
    const int16_t* data = reach.sample->data;
    float gainLeft = *left;
    float gainRight = *right;
    for (int32_t i = 0; i < frames; ++i) {
        const int64_t index = position >> 32;
        const uint32_t fraction = static_cast<uint32_t>(position);
        float value;
        if (index - Kernel::before >= reach.low && index + Kernel::after <= reach.high) {
            value = kernel(data + index, fraction);
        } else {
            int16_t taps[Kernel::before + Kernel::after + 1];
            for (int k = -Kernel::before; k <= Kernel::after; ++k)
                taps[k + Kernel::before] = sampleAt(reach, index + k);
            value = kernel(taps + Kernel::before, fraction);
        }
        out[2 * i] += value * gainLeft;
        out[2 * i + 1] += value * gainRight;
        gainLeft += leftStep;
        gainRight += rightStep;
        position += step;
    }
    *left = gainLeft;
    *right = gainRight;
    return position;
}

} // namespace

int64_t mixInterpolatedRun(Interpolation interpolation, const Sample& sample, bool backward, int64_t runEnd,
                           int64_t position, int64_t step, float* out, int32_t frames, float* left,
                           float* right, float leftStep, float rightStep)
{
    const SampleReach reach = reachOf(sample, backward, runEnd);
    switch (interpolation) {
    case Interpolation::nearest:
        return mixKernelRun(Nearest{}, reach, position, step, out, frames, left, right, leftStep, rightStep);
    case Interpolation::cubic:
        return mixKernelRun(Cubic{}, reach, position, step, out, frames, left, right, leftStep, rightStep);
    default:
        return mixKernelRun(Sinc{sincTable().coefficients[sincBand(step)]}, reach, position, step, out,
                            frames, left, right, leftStep, rightStep);
    }
}

} // namespace kelpplay
