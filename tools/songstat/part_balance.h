// part_balance.h: how one part sits in the mix: its margin over everything else in a band
// (the lead in the presence range, where the ear finds a melody) and its level under the
// whole (the kick).
#pragma once
#include <vector>

#include "tools/songstat/song_measures.h"

namespace songstat {

constexpr Band presenceBand{630, 2500};

// The part's power in the band over the rest's, in dB, over the spans together. Both
// renders follow the same course, so one span fits both.
double bandMarginDb(const SongRender& part, const SongRender& rest, const std::vector<Span>& spans,
                    const Band& band);

// How far the part's RMS lies under the mix's over the span, in dB (positive: quieter).
double levelUnderMixDb(const SongRender& part, const SongRender& mix, const Span& span);

} // namespace songstat
