// pitch_meter.cpp: spectral peaks through FFTW, refined by a golden-section search.
#include "tools/ft2_conformance/pitch_meter.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <complex>

namespace ft2conformance {

namespace {

// Finds the strongest spectral peak of a stretch of samples inside a frequency band. dominant
// applies a Hann window and zero-pads to a power of two at least 8 times the stretch and at least
// 1024. It then runs a real FFT through FFTW, takes the loudest bin in the band, and shifts it by
// a parabola fitted to the log power of that bin and its neighbours. precise starts from that
// estimate and runs a golden-section search on the power of a direct Fourier sum, within one
// padded bin either side. Each Transform holds the window, buffers and plan for one stretch length
// and is kept for the meter's life, so repeated lengths reuse them.
constexpr double pi = 3.141592653589793;
constexpr size_t zeroPadding = 8; // the FFT is at least this many times the stretch
constexpr int refineSteps = 40;   // shrinks the two bins searched by 0.618^40

// For example, an 882-sample stretch needs at least 7056, which gives 8192.
size_t paddedSize(size_t length)
{
    size_t size = 1024;
    while (size < zeroPadding * length)
        size *= 2;
    return size;
}

// The power of the windowed stretch's spectrum at `frequency` (in cycles per sample), its
// phasor turned by a rotation per sample rather than a sine and cosine each.
double powerAt(const std::vector<double>& windowed, double frequency)
{
    // The frequency is in cycles per sample, so this can evaluate the spectrum between FFT bins.
    const std::complex<double> turn = std::polar(1.0, -2 * pi * frequency);
    std::complex<double> phasor = 1, sum = 0;
    for (const double value : windowed) {
        sum += value * phasor;
        phasor *= turn;
    }
    return std::norm(sum);
}

} // namespace

// One stretch length: its Hann window and a zero-padded real FFT.
struct PitchMeter::Transform {
    size_t length;
    size_t size;
    std::vector<double> window;
    // Buffers come from fftw_alloc and are freed in the destructor, which is also why copying is
    // deleted.
    double* input;
    // A real-to-complex transform of size points yields size / 2 + 1 bins.
    fftw_complex* output;
    fftw_plan plan;

    explicit Transform(size_t frames)
        : length(frames), size(paddedSize(frames)), window(frames), input(fftw_alloc_real(size)),
          output(fftw_alloc_complex(size / 2 + 1)),
          plan(fftw_plan_dft_r2c_1d(static_cast<int>(size), input, output, FFTW_ESTIMATE))
    {
        // The half-sample offset makes the window symmetric with no zero end points; for 4 frames,
        // the first value is 0.5 - 0.5 cos(π/4) ≈ 0.146.
        for (size_t i = 0; i < frames; ++i)
            window[i] =
                0.5 - 0.5 * std::cos(2 * pi * (static_cast<double>(i) + 0.5) / static_cast<double>(frames));
    }
    ~Transform()
    {
        fftw_destroy_plan(plan);
        fftw_free(output);
        fftw_free(input);
    }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    // The windowed stretch into the input, zeros after it; false when it lies outside.
    bool load(const std::vector<float>& samples, size_t first)
    {
        if (first + length > samples.size())
            return false;
        // The whole buffer is cleared, because a previous load left samples where the zero padding
        // must be.
        std::fill(input, input + size, 0.0);
        for (size_t i = 0; i < length; ++i)
            input[i] = samples[first + i] * window[i];
        return true;
    }

    double power(size_t bin) const
    {
        return output[bin][0] * output[bin][0] + output[bin][1] * output[bin][1];
    }
};

PitchMeter::PitchMeter(double sampleRate) : rate(sampleRate)
{}

PitchMeter::~PitchMeter() = default;

PitchMeter::Transform& PitchMeter::transformFor(size_t length)
{
    // Transforms are held by unique_ptr, so a reference returned here stays valid when the vector
    // grows.
    for (const auto& transform : transforms)
        if (transform->length == length)
            return *transform;
    transforms.push_back(std::make_unique<Transform>(length));
    return *transforms.back();
}

double PitchMeter::dominant(const std::vector<float>& samples, size_t first, size_t length, double low,
                            double high)
{
    Transform& transform = transformFor(length);
    if (!transform.load(samples, first))
        return 0;
    fftw_execute(transform.plan);
    // For example, 44100 Hz over 8192 points gives about 5.38 Hz per bin.
    const double binHz = rate / static_cast<double>(transform.size);
    // Bin 0, the DC term, is never searched, and the top is capped so peak + 1 is always a valid
    // bin.
    const size_t lowest = std::max<size_t>(1, static_cast<size_t>(std::ceil(low / binHz)));
    const size_t highest = std::min(transform.size / 2 - 1, static_cast<size_t>(high / binHz));
    size_t peak = 0;
    double peakPower = 0;
    for (size_t bin = lowest; bin <= highest; ++bin)
        if (transform.power(bin) > peakPower)
            peak = bin, peakPower = transform.power(bin);
    // No bin had any power, because the band was empty or silent, so 0 means no pitch.
    if (peak == 0)
        return 0;
    // The tiny constant keeps log away from zero for a silent neighbour.
    const double before = std::log(transform.power(peak - 1) + 1e-300);
    const double here = std::log(peakPower);
    const double after = std::log(transform.power(peak + 1) + 1e-300);
    const double curve = before - 2 * here + after;
    // The vertex of a parabola through the three log powers, used only when they bend downward and
    // clamped to half a bin. For example, neighbours 1 and 3 under the peak give curve -4 and
    // shift -0.25, leaning toward the louder side.
    const double shift = curve < 0 ? std::clamp(0.5 * (before - after) / curve, -0.5, 0.5) : 0.0;
    return (static_cast<double>(peak) + shift) * binHz;
}

double PitchMeter::precise(const std::vector<float>& samples, size_t first, size_t length, double low,
                           double high)
{
    const double coarse = dominant(samples, first, length, low, high);
    if (coarse <= 0)
        return 0;
    // This is the transform dominant just used, so its window matches; dominant's successful load
    // also guarantees the stretch lies inside samples.
    const Transform& transform = transformFor(length);
    std::vector<double> windowed(length);
    for (size_t i = 0; i < length; ++i)
        windowed[i] = samples[first + i] * transform.window[i];
    const double binWidth = 1.0 / static_cast<double>(transform.size);
    // The search spans one padded bin either side of the coarse estimate, in cycles per sample.
    double lower = coarse / rate - binWidth, upper = coarse / rate + binWidth;
    const double golden = (std::sqrt(5.0) - 1) / 2;
    double left = upper - golden * (upper - lower), right = lower + golden * (upper - lower);
    double leftPower = powerAt(windowed, left), rightPower = powerAt(windowed, right);
    for (int step = 0; step < refineSteps; ++step) {
        // The higher-power side is kept, so the search climbs toward the maximum within the
        // bracket.
        if (leftPower < rightPower) {
            lower = left, left = right, leftPower = rightPower;
            right = lower + golden * (upper - lower), rightPower = powerAt(windowed, right);
        } else {
            upper = right, right = left, rightPower = leftPower;
            left = upper - golden * (upper - lower), leftPower = powerAt(windowed, left);
        }
    }
    // The middle of the final bracket, converted back to Hz.
    return (lower + upper) / 2 * rate;
}

} // namespace ft2conformance
