// pitch_meter.h: the frequency of a stretch of sound's strongest spectral peak: coarsely (a
// zero-padded Hann FFT with parabolic interpolation, for a frame's dominant pitch) or
// precisely (that peak refined on the windowed signal's continuous spectrum, for cents).
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace ft2conformance {

class PitchMeter {
public:
    explicit PitchMeter(double rate);
    ~PitchMeter();
    PitchMeter(const PitchMeter&) = delete;
    PitchMeter& operator=(const PitchMeter&) = delete;

    // The strongest peak in [low, high] Hz of samples [first, first + length); 0 when the
    // stretch is silent or lies outside the samples.
    double dominant(const std::vector<float>& samples, size_t first, size_t length, double low, double high);
    // The same peak located to a small fraction of a cent.
    double precise(const std::vector<float>& samples, size_t first, size_t length, double low, double high);

private:
    struct Transform;
    Transform& transformFor(size_t length);

    double rate;
    std::vector<std::unique_ptr<Transform>> transforms;
};

} // namespace ft2conformance
