// dynamics.h: whether the song hits or is squashed, and how it fills the room, from its
// render: the peak against the integrated loudness (PLR), each bar's peak against its RMS
// (crest), the share of the power in the highs, and the side signal against the mid.
#pragma once
#include "tools/songstat/song_measures.h"

namespace songstat {

constexpr Band brightBand{2000, 30000};

// The span's sample peak in dBFS less its integrated loudness in LUFS.
double peakToLoudnessDb(const SongRender& song, const Span& span);

// The median over the bars (rowsPerBar rows from every row whose number is a multiple of
// it) of the bar's peak less its RMS, in dB; bars near silence (below -70 dBFS RMS) are
// left out. 0 without such bars.
double medianBarCrestDb(const SongRender& song, int rowsPerBar = 16);

// The share of the span's power (both sides) in the band.
double bandShare(const SongRender& song, const Span& span, const Band& band);

// The RMS of the side signal (left less right) over that of the mid (left plus right):
// 0 for mono, 1 when the sides are unrelated and equally loud.
double sideToMid(const SongRender& song, const Span& span);

} // namespace songstat
