// dynamics.cpp: peaks, crests, band shares and the stereo width of a rendered song.
#include "tools/songstat/dynamics.h"

#include <algorithm>
#include <cmath>

#include "tools/songstat/loudness_range.h"

namespace songstat {

namespace {

constexpr double silentDb = -70;

} // namespace

double peakToLoudnessDb(const SongRender& song, const Span& span)
{
    return level(song, span).peakDb - integratedLoudness(song, span);
}

double medianBarCrestDb(const SongRender& song, int rowsPerBar)
{
    std::vector<int64_t> starts;
    // A bar starts at each row whose number is a multiple of rowsPerBar, and the song's length
    // closes the last bar.
    for (const RowStart& row : song.rows)
        if (row.row % rowsPerBar == 0)
            starts.push_back(row.frame);
    starts.push_back(static_cast<int64_t>(song.left.size()));
    std::vector<double> crests;
    for (size_t i = 0; i + 1 < starts.size(); ++i) {
        const Level bar = level(song, {starts[i], starts[i + 1]});
        // Bars at or below -70 dBFS RMS are skipped, so a silent gap's crest does not pull the
        // median.
        if (bar.rmsDb > silentDb)
            crests.push_back(bar.peakDb - bar.rmsDb);
    }
    if (crests.empty())
        return 0;
    std::sort(crests.begin(), crests.end());
    const size_t middle = crests.size() / 2;
    // An even count averages the two middle values: crests 3, 5, 8 and 10 give 6.5.
    return crests.size() % 2 ? crests[middle] : (crests[middle - 1] + crests[middle]) / 2;
}

double bandShare(const SongRender& song, const Span& span, const Band& band)
{
    const double total = bandPowerIn(song, span, {0, frameRate});
    // A silent span gives 0 rather than a division by zero.
    return total > 0 ? bandPowerIn(song, span, band) / total : 0;
}

double sideToMid(const SongRender& song, const Span& span)
{
    double side = 0, mid = 0;
    for (int64_t i = span.first; i < span.last; ++i) {
        const double l = song.left[static_cast<size_t>(i)], r = song.right[static_cast<size_t>(i)];
        side += (l - r) * (l - r);
        mid += (l + r) * (l + r);
    }
    // Mono gives 0 side and a result of 0. Only one channel sounding gives 1. Silence gives 0.
    return mid > 0 ? std::sqrt(side / mid) : 0;
}

} // namespace songstat
