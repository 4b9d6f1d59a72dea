// tune_report.h: the report's part on what makes a song a tune: the lead's returning bars
// and main figure, its notes and the bass's against the chords, how the loudness moves,
// the lead and the kick in the mix, and the crash at the scene changes.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/songstat/song_render.h"

namespace songstat {

// Prints what the patterns show: repeats, the main figure, notes against the chords.
void printMelody(const Module& module, int leadTrack);

// Prints what the renders show; renders the lead, the rest and the kick alone itself.
void printMix(const std::vector<uint8_t>& xm, const SongRender& song, const Module& module, int leadTrack);

} // namespace songstat
