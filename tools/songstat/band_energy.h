// band_energy.h: how a signal's power spreads over frequency bands, from Hann-windowed
// FFTs: averaged over a stretch (the band shares), or in one window at a given frame
// against the window just before it (the rise of a beat).
#pragma once
#include <cstdint>
#include <vector>

namespace songstat {

struct Band {
    double low;  // Hz, included
    double high; // Hz, excluded
};

// Power per FFT bin of `windowFrames`-frame Hann windows over samples [first, last),
// summed over windows that overlap by half. Bin k is k x rate / windowFrames Hz
// at sampling rate `rate`.
std::vector<double> powerSpectrum(const std::vector<float>& samples, int64_t first, int64_t last,
                                  int windowFrames);

// The sum of the bins whose centre lies in the band.
double bandPower(const std::vector<double>& spectrum, const Band& band, int windowFrames, double rate);

// How much louder the band is in the window starting at `frame` than in the window ending
// there, in dB (frames outside the signal count as silence).
double bandRiseDb(const std::vector<float>& samples, int64_t frame, const Band& band, int windowFrames,
                  double rate);

} // namespace songstat
