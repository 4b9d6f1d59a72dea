// band_energy.cpp: real-input FFTs through FFTW.
#include "tools/songstat/band_energy.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace songstat {

namespace {

constexpr double pi = 3.141592653589793;

// One transform size: its Hann window, buffers and plan.
class WindowedFft {
public:
    // Members are declared in this order, so the plan is made after both buffers it points at
    // exist. The output holds frames / 2 + 1 complex bins, the non-redundant half of a real
    // input's spectrum. FFTW_ESTIMATE plans without trial runs, which keeps building one object
    // per call cheap.
    explicit WindowedFft(int frames)
        : size(frames), input(fftw_alloc_real(static_cast<size_t>(frames))),
          output(fftw_alloc_complex(static_cast<size_t>(frames / 2 + 1))),
          plan(fftw_plan_dft_r2c_1d(frames, input, output, FFTW_ESTIMATE)),
          window(static_cast<size_t>(frames))
    {
        // A periodic Hann window: 0 at i = 0 and 1 at frames / 2. For example, frames 4 gives 0,
        // 0.5, 1, 0.5.
        for (int i = 0; i < frames; ++i)
            window[static_cast<size_t>(i)] = 0.5 - 0.5 * std::cos(2 * pi * i / frames);
    }
    // Frees in reverse order of creation. Copying is deleted because two copies would free the
    // same plan and buffers.
    ~WindowedFft()
    {
        fftw_destroy_plan(plan);
        fftw_free(output);
        fftw_free(input);
    }
    WindowedFft(const WindowedFft&) = delete;
    WindowedFft& operator=(const WindowedFft&) = delete;

    // Adds the power of the window at `first` (zeros outside the samples) to spectrum.
    void addPower(const std::vector<float>& samples, int64_t first, std::vector<double>& spectrum)
    {
        for (int i = 0; i < size; ++i) {
            const int64_t at = first + i;
            const bool inside = at >= 0 && at < static_cast<int64_t>(samples.size());
            // Samples before 0 or past the end are zeroed, so a window at an edge, such as
            // bandRiseDb's window before frame 0, reads as silence.
            input[i] = inside ? samples[static_cast<size_t>(at)] * window[static_cast<size_t>(i)] : 0.0;
        }
        fftw_execute(plan);
        // Power is added rather than stored, so repeated calls accumulate over windows. The resize
        // only matters when the caller passes a shorter vector.
        spectrum.resize(static_cast<size_t>(size / 2 + 1));
        for (int k = 0; k <= size / 2; ++k)
            spectrum[static_cast<size_t>(k)] += output[k][0] * output[k][0] + output[k][1] * output[k][1];
    }

private:
    int size;
    double* input;
    fftw_complex* output;
    fftw_plan plan;
    std::vector<double> window;
};

} // namespace

std::vector<double> powerSpectrum(const std::vector<float>& samples, int64_t first, int64_t last,
                                  int windowFrames)
{
    WindowedFft fft(windowFrames);
    std::vector<double> spectrum(static_cast<size_t>(windowFrames / 2 + 1));
    // The hop is half a window. With 1024 frames over [0, 4096), windows start at 0, 512, ...,
    // 3072, seven in all. A span shorter than one window yields all zeros.
    for (int64_t start = first; start + windowFrames <= last; start += windowFrames / 2)
        fft.addPower(samples, start, spectrum);
    return spectrum;
}

double bandPower(const std::vector<double>& spectrum, const Band& band, int windowFrames, double rate)
{
    double sum = 0;
    for (size_t k = 0; k < spectrum.size(); ++k) {
        // At 48000 Hz with 1024-frame windows, bin 43 is about 2016 Hz.
        const double hertz = static_cast<double>(k) * rate / windowFrames;
        if (hertz >= band.low && hertz < band.high)
            sum += spectrum[k];
    }
    return sum;
}

double bandRiseDb(const std::vector<float>& samples, int64_t frame, const Band& band, int windowFrames,
                  double rate)
{
    WindowedFft fft(windowFrames);
    std::vector<double> before(static_cast<size_t>(windowFrames / 2 + 1));
    std::vector<double> after(before.size());
    // The window before starts windowFrames earlier and ends at frame, so the two windows meet
    // without overlapping.
    fft.addPower(samples, frame - windowFrames, before);
    fft.addPower(samples, frame, after);
    // A floor far below one quantisation step keeps silence before a hit finite.
    const double floor = 1e-3 * windowFrames;
    // A power ratio of 10 gives +10 dB, and a ratio of 2 gives about +3 dB.
    return 10 * std::log10((bandPower(after, band, windowFrames, rate) + floor) /
                           (bandPower(before, band, windowFrames, rate) + floor));
}

} // namespace songstat
