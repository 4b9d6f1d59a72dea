// sound_measures.h: levels of a sound in dB: per frame (a loudness envelope) or over a
// stretch, and the order statistics the judgements take of them.
#pragma once
#include <cstddef>
#include <vector>

namespace ft2conformance {

// 10 log10(power), at least -200 (digital silence).
double decibels(double power);

// The RMS level in dB of each whole frame of `frameLength` samples.
std::vector<double> loudnessEnvelope(const std::vector<float>& samples, size_t frameLength);

// The RMS level in dB of samples [first, last) (those that exist).
double stretchLevel(const std::vector<float>& samples, size_t first, size_t last);

// The value below which `share` (0..1) of the values lie, linearly interpolated; 0 for none.
double percentile(std::vector<double> values, double share);

// The envelope with every frame below `belowPeak` dB under its loudest (and below -100 dB)
// raised to that floor, and the floor.
struct FlooredEnvelope {
    std::vector<double> levels;
    double floor = 0;
    bool sounds(size_t frame) const { return levels[frame] > floor; }
};
FlooredEnvelope floorEnvelope(const std::vector<double>& levels, double belowPeak);

} // namespace ft2conformance
