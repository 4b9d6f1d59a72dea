// song_measures.h: the measures of a rendered song: loudness and peak, the share of its
// power per band, each order's stretch of frames, and the rise of a band on chosen rows
// (the kick's lows, the accent's highs).
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "tools/songstat/band_energy.h"
#include "tools/songstat/song_render.h"

namespace songstat {

struct Span {
    int64_t first; // frame, included
    int64_t last;  // frame, excluded
};

// The bands the report gives shares for: lows, mids, presence, highs, air.
constexpr std::array<Band, 5> reportBands = {Band{0, 150}, Band{150, 2000}, Band{2000, 6000},
                                             Band{6000, 30000}, Band{8400, 30000}};

// The beat as the show hears it: the kick's rise in the lowest octave on rows 0, 4, 8, ...
// within 46 ms of the row's start, and the accent's in the highs on rows 4, 12, 20, ...
// within 23 ms, each against the window just before the row.
constexpr Band kickBand{30, 70};
constexpr int kickWindow = 2048;
constexpr Band accentBand{2000, 16000};
constexpr int accentWindow = 1024;

struct Level {
    double rmsDb;    // of both sides together; a full-scale sine is -3 dB
    double peakDb;   // largest magnitude
    int64_t clipped; // samples at -32768 or 32767
};

Level level(const SongRender& song, const Span& span);
Span wholeSong(const SongRender& song);
// From the order's first row to the next order's first row (or the end); empty when the
// order is not played.
Span orderSpan(const SongRender& song, int order);

// The power in the band over the span, both sides.
double bandPowerIn(const SongRender& song, const Span& span, const Band& band);
// The share of the span's power in each of reportBands.
std::array<double, reportBands.size()> bandShares(const SongRender& song, const Span& span);

struct RowRise {
    RowStart row;
    double riseDb; // the band in the window from the row's start against the window before
};

// The band's rise at every row start for which `wanted` holds (left and right summed).
std::vector<RowRise> rowRises(const SongRender& song, const std::function<bool(const RowStart&)>& wanted,
                              const Band& band, int windowFrames);

} // namespace songstat
