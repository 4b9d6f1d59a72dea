// song_measures.cpp: loudness, band shares, order spans and beat rises of a rendered song.
#include "tools/songstat/song_measures.h"

#include <algorithm>
#include <cmath>

namespace songstat {

namespace {

constexpr int spectrumWindow = 4096; // 93 ms: 10.8 Hz a bin

double decibels(double ratio)
{
    return 10 * std::log10(std::max(ratio, 1e-30));
}

// The left and right signals summed into one, for onsets heard from either side.
std::vector<float> bothSides(const SongRender& song)
{
    std::vector<float> sum(song.left.size());
    for (size_t i = 0; i < sum.size(); ++i)
        sum[i] = song.left[i] + song.right[i];
    return sum;
}

} // namespace

Level level(const SongRender& song, const Span& span)
{
    double squares = 0;
    float peak = 0;
    int64_t clipped = 0;
    for (int64_t i = span.first; i < span.last; ++i)
        for (float value : {song.left[static_cast<size_t>(i)], song.right[static_cast<size_t>(i)]}) {
            squares += double(value) * value;
            peak = std::max(peak, std::fabs(value));
            clipped += value >= 32767 || value <= -32768;
        }
    const double samples = std::max<double>(1, 2.0 * double(span.last - span.first));
    const double fullScale = 32768.0 * 32768.0;
    return {decibels(squares / samples / fullScale), decibels(double(peak) * peak / fullScale), clipped};
}

Span wholeSong(const SongRender& song)
{
    return {0, static_cast<int64_t>(song.left.size())};
}

Span orderSpan(const SongRender& song, int order)
{
    Span span{0, 0};
    bool found = false;
    for (const RowStart& row : song.rows) {
        if (row.order == order && !found) {
            span = {row.frame, static_cast<int64_t>(song.left.size())};
            found = true;
        } else if (row.order != order && found) {
            span.last = row.frame;
            break;
        }
    }
    return span;
}

double bandPowerIn(const SongRender& song, const Span& span, const Band& band)
{
    double power = 0;
    for (const std::vector<float>* side : {&song.left, &song.right})
        power += bandPower(powerSpectrum(*side, span.first, span.last, spectrumWindow), band, spectrumWindow,
                           frameRate);
    return power;
}

std::array<double, reportBands.size()> bandShares(const SongRender& song, const Span& span)
{
    std::vector<double> spectrum;
    for (const std::vector<float>* side : {&song.left, &song.right}) {
        const std::vector<double> one = powerSpectrum(*side, span.first, span.last, spectrumWindow);
        spectrum.resize(one.size());
        for (size_t k = 0; k < one.size(); ++k)
            spectrum[k] += one[k];
    }
    double total = 0;
    for (double bin : spectrum)
        total += bin;
    std::array<double, reportBands.size()> shares{};
    for (size_t b = 0; b < reportBands.size(); ++b)
        shares[b] = total > 0 ? bandPower(spectrum, reportBands[b], spectrumWindow, frameRate) / total : 0;
    return shares;
}

std::vector<RowRise> rowRises(const SongRender& song, const std::function<bool(const RowStart&)>& wanted,
                              const Band& band, int windowFrames)
{
    const std::vector<float> sum = bothSides(song);
    std::vector<RowRise> rises;
    for (const RowStart& row : song.rows)
        if (wanted(row))
            rises.push_back({row, bandRiseDb(sum, row.frame, band, windowFrames, frameRate)});
    return rises;
}

} // namespace songstat
