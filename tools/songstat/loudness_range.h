// loudness_range.h: loudness as a listener hears it (K-weighted, in LUFS): over 3-second
// windows, and how far it moves: the loudness range (LRA), the spread between the 10th
// and the 95th percentile of the windows that are not near silence; and over a whole
// stretch, gated as EBU R128 gates it (integrated loudness).
#pragma once
#include <vector>

#include "tools/songstat/song_measures.h"

namespace songstat {

constexpr double shortTermSeconds = 3.0;
constexpr double shortTermStepSeconds = 0.1;
constexpr double momentarySeconds = 0.4;

// The K-weighted loudness of each 3-second window (both sides) starting every 0.1 s, for
// the windows that lie wholly inside the span.
std::vector<double> shortTermLoudness(const SongRender& song, const Span& span);

// The loudness range in LU of short-term loudness values: windows below -70 LUFS and
// then those 20 LU under the power mean of the rest are left out. 0 without windows.
double loudnessRange(const std::vector<double>& shortTerm);

// The integrated loudness of the span in LUFS: the mean power of its 0.4-second windows
// (every 0.1 s) above -70 LUFS and then above 10 LU under the mean of those. -70 when
// nothing is that loud.
double integratedLoudness(const SongRender& song, const Span& span);

} // namespace songstat
