// sound_fixture.h: made-up sounds for the judgements' tests, at 44.1 kHz.
#pragma once
#include <cmath>
#include <cstddef>
#include <vector>

namespace ft2fixture {

constexpr double rate = 44100;
constexpr double pi = 3.141592653589793;

// Converts seconds to a sample count, rounded to the nearest sample. For example, 0.12 s at 44100
// Hz is 5292 samples.
inline size_t frames(double seconds)
{
    return static_cast<size_t>(std::lround(seconds * rate));
}

// A tone of `harmonics` harmonics falling as 1/k, its pitch given per sample by pitchAt.
template <typename PitchAt>
std::vector<float> toneOf(double seconds, double amplitude, PitchAt pitchAt, int harmonics = 4)
{
    std::vector<float> sound(frames(seconds));
    double phase = 0;
    for (size_t i = 0; i < sound.size(); ++i) {
        double value = 0;
        for (int k = 1; k <= harmonics; ++k)
            value += std::sin(k * phase) / k;
        sound[i] = static_cast<float>(amplitude * value);
        // The phase advances by 2*pi*f/rate after each sample, so the pitch can change from sample
        // to sample without a jump in the waveform. Because the 1/k harmonics add up, the peak can
        // go above amplitude.
        phase += 2 * pi * pitchAt(static_cast<double>(i) / rate) / rate;
    }
    return sound;
}

inline std::vector<float> tone(double seconds, double amplitude, double pitch, int harmonics = 4)
{
    return toneOf(
        seconds, amplitude, [pitch](double) { return pitch; }, harmonics);
}

// Takes the sound by value and returns the changed copy, so the caller's vector is left untouched;
// the same holds for silenced and joined.
inline std::vector<float> scaled(std::vector<float> sound, double gain)
{
    for (float& sample : sound)
        sample = static_cast<float>(sample * gain);
    return sound;
}

// Silence over [from, to) seconds.
inline std::vector<float> silenced(std::vector<float> sound, double from, double to)
{
    // Both bounds are rounded with frames, and the loop stops at the sound's length, so a range
    // past the end silences only the samples that exist.
    for (size_t i = frames(from); i < frames(to) && i < sound.size(); ++i)
        sound[i] = 0;
    return sound;
}

inline std::vector<float> joined(std::vector<float> first, const std::vector<float>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

} // namespace ft2fixture
