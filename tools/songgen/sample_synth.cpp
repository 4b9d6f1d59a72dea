// sample_synth.cpp: the sample recipes. Noise comes from a fixed-seed generator so that
// every run gives the same bytes.
#include "tools/songgen/sample_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace songgen {

namespace {

constexpr double twoPi = 6.283185307179586;
constexpr double middleC = 261.6255653; // C-4 in Hz

// A fixed-seed linear congruential generator: noise in -1..1.
struct Noise {
    uint32_t state;
    double next()
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    }
};

// Samples of f(t) for t = 0, 1/rate, ... over seconds, scaled so the peak is `peak`.
std::vector<int32_t> render(double seconds, double peak, const std::function<double(double)>& f,
                            double rate = sampleRate)
{
    const size_t count = static_cast<size_t>(seconds * rate);
    std::vector<double> values(count);
    double largest = 1e-9;
    for (size_t i = 0; i < count; ++i) {
        values[i] = f(static_cast<double>(i) / rate);
        largest = std::max(largest, std::fabs(values[i]));
    }
    std::vector<int32_t> pcm(count);
    for (size_t i = 0; i < count; ++i)
        pcm[i] = static_cast<int32_t>(std::lround(values[i] / largest * peak));
    return pcm;
}

// A band-limited saw of the given frequency (harmonics below half the sample rate).
double saw(double frequency, double t, double brightness)
{
    double value = 0;
    for (int n = 1; n * frequency < sampleRate / 2; ++n)
        value += std::sin(twoPi * n * frequency * t) / n * std::pow(brightness, n - 1);
    return value;
}

XmSample oneShot(const char* name, std::vector<int32_t> pcm, bool sixteenBit, uint8_t volume)
{
    XmSample sample;
    sample.name = name;
    sample.pcm = std::move(pcm);
    sample.sixteenBit = sixteenBit;
    sample.volume = volume;
    sample.relativeNote = 12; // C-4 plays at sampleRate
    return sample;
}

// A one-shot made at noiseRate: 8-bit, C-4 plays it at (nearly) its own rate.
XmSample noiseShot(const char* name, double seconds, const std::function<double(double)>& f)
{
    XmSample sample = oneShot(name, render(seconds, 120, f, noiseRate), false, 64);
    sample.relativeNote = 29;
    sample.finetune = -28;
    return sample;
}

// White noise minus its previous value: a first-order high-pass, 6 dB an octave.
struct BrightNoise {
    Noise noise;
    double previous = 0;
    double next()
    {
        const double n = noise.next();
        const double high = n - previous;
        previous = n;
        return high;
    }
};

// One looped cycle of `length` samples; relativeNote makes C-4 sound as C-4.
XmSample cycle(const char* name, int length, int relativeNote, bool sixteenBit, uint8_t volume,
               const std::function<double(double)>& wave)
{
    const double peak = sixteenBit ? 30000.0 : 120.0;
    std::vector<double> values(static_cast<size_t>(length));
    double largest = 1e-9;
    for (int i = 0; i < length; ++i) {
        values[static_cast<size_t>(i)] = wave(static_cast<double>(i) / length);
        largest = std::max(largest, std::fabs(values[static_cast<size_t>(i)]));
    }
    XmSample sample;
    sample.name = name;
    for (double v : values)
        sample.pcm.push_back(static_cast<int32_t>(std::lround(v / largest * peak)));
    sample.sixteenBit = sixteenBit;
    sample.loop = XmLoop::forward;
    sample.loopStart = 0;
    sample.loopLength = static_cast<uint32_t>(length);
    sample.volume = volume;
    sample.relativeNote = static_cast<int8_t>(relativeNote);
    return sample;
}

} // namespace

XmSample synthKick()
{
    // The pitch falls within 30 ms, so that the hit is in the lowest octave at once; the
    // last 10 ms fade out, so that the sample's end does not click.
    constexpr double seconds = 0.30, fade = 0.010;
    double phase = 0;
    double last = 0;
    return oneShot("kick",
                   render(seconds, 32000,
                          [&](double t) {
                              const double frequency = 48.0 + 110.0 * std::exp(-t * 55.0);
                              phase += twoPi * frequency * (t - last);
                              last = t;
                              const double click = t < 0.003 ? (1.0 - t / 0.003) * 0.5 : 0.0;
                              const double tail = std::min(1.0, (seconds - t) / fade);
                              return (std::sin(phase) * std::exp(-t * 7.0) + click) * tail;
                          }),
                   true, 64);
}

XmSample synthSnare()
{
    // A body that falls from 240 to 180 Hz under a long band of noise around 1-4 kHz, the
    // wires rather than fizz, driven into a soft clip so that the hit is dense rather than
    // peaky. Only its first crack reaches the top octave, leaving that to the hats and the crash.
    Noise noise{0x5EED};
    double low = 0, band = 0, phase = 0, last = 0;
    return noiseShot("snare", 0.24, [&](double t) {
        const double n = noise.next();
        low += (n - low) * 0.03;
        band += (n - band) * 0.35;
        const double frequency = 180.0 + 60.0 * std::exp(-t * 40.0);
        phase += twoPi * frequency * (t - last);
        last = t;
        const double body = (std::sin(phase) + 0.4 * std::sin(2.3 * phase)) * std::exp(-t * 22.0);
        const double rattle = (band - low) * 2.2 * std::exp(-t * 13.0) + n * 0.3 * std::exp(-t * 90.0);
        return std::tanh(2.2 * (body * 0.9 + rattle * 1.1));
    });
}

XmSample synthClosedHat()
{
    BrightNoise noise{{0xC105ED}};
    return noiseShot("closed hat", 0.06, [&](double t) { return noise.next() * std::exp(-t * 60.0); });
}

XmSample synthOpenHat()
{
    BrightNoise noise{{0x0BE4}};
    return noiseShot("open hat", 0.30, [&](double t) { return noise.next() * std::exp(-t * 9.0); });
}

XmSample synthCrash()
{
    BrightNoise noise{{0xC4A54}};
    return noiseShot("crash", 0.85, [&](double t) {
        double metal = 0;
        for (double f : {1234.0, 1789.0, 2531.0, 3311.0, 5077.0, 7243.0})
            metal += std::sin(twoPi * f * t) > 0 ? 0.2 : -0.2;
        // Driven into a soft clip: a dense wash that carries over the hats and the snare.
        return std::tanh(2.5 * (noise.next() * 0.8 + metal * 0.15) * std::exp(-t * 3.0));
    });
}

XmSample synthBass()
{
    // 128 samples a cycle: C-4 at 8363 Hz x 4 (relativeNote +24) is 261 Hz.
    return cycle("bass", 128, 24, true, 64, [](double x) {
        double value = 0;
        for (int n = 1; n <= 14; ++n)
            value += std::sin(twoPi * n * x) / n * std::pow(0.82, n - 1);
        return value + 0.6 * std::sin(twoPi * x);
    });
}

XmSample synthPad()
{
    const double seconds = 0.40;
    XmSample sample = oneShot("pad",
                              render(seconds, 30000,
                                     [](double t) {
                                         const double f = middleC;
                                         return saw(f, t, 0.78) + saw(f * 1.0059, t + 0.0031, 0.78) +
                                                saw(f * 0.9942, t + 0.0017, 0.78) +
                                                0.5 * std::sin(twoPi * f * 0.5 * t);
                                     }),
                              true, 64);
    sample.loop = XmLoop::pingPong;
    sample.loopStart = 800;
    sample.loopLength = static_cast<uint32_t>(sample.pcm.size()) - sample.loopStart;
    return sample;
}

XmSample synthLead()
{
    // A pulse of 30 % duty from its first 12 harmonics: bright but not harsh.
    return cycle("lead", 64, 12, false, 64, [](double x) {
        constexpr double duty = 0.3;
        double value = 0;
        for (int n = 1; n <= 12; ++n)
            value += std::sin(3.141592653589793 * n * duty) / n * std::pow(0.85, n - 1) *
                     std::cos(twoPi * n * (x - duty / 2));
        return value;
    });
}

XmSample synthPluck()
{
    // A square from its odd harmonics up to the 15th.
    return cycle("pluck", 64, 12, false, 64, [](double x) {
        double value = 0;
        for (int n = 1; n <= 15; n += 2)
            value += std::sin(twoPi * n * x) / n;
        return value;
    });
}

XmSample synthBell()
{
    // Made at C-5 so that the short cycle keeps its highs; relativeNote 0 puts it back.
    XmSample sample =
        oneShot("bell",
                render(0.6, 120,
                       [](double t) {
                           const double f = middleC * 2.0;
                           const double index = 2.2 * std::exp(-t * 6.0);
                           const double modulator = std::sin(twoPi * f * 4.0 * t);
                           return std::sin(twoPi * f * t + index * modulator) * std::exp(-t * 5.0);
                       }),
                false, 64);
    sample.relativeNote = 0;
    return sample;
}

} // namespace songgen
