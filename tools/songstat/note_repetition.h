// note_repetition.h: what a track plays, order by order, read from the patterns: the
// orders that repeat one another note for note (over the whole order, or over its
// opening rows) and how many notes start on odd rows.
#pragma once
#include <utility>
#include <vector>

#include "music/module.h"

using kelpplay::Module;

namespace songstat {

struct NoteEvent {
    int row;
    int note; // 1..96, or 255 for a key-off
    bool operator==(const NoteEvent&) const = default;
};

// The notes and key-offs of the track in the pattern at the order, within its first
// `rows` rows (all rows when rows < 0).
std::vector<NoteEvent> trackNotes(const Module& module, int order, int track, int rows = -1);

// Pairs of order positions (first < second) at which the track plays the same notes on
// the same rows over the first `rows` rows (all when rows < 0); silent orders are left out.
std::vector<std::pair<int, int>> repeatedOrders(const Module& module, int track, int rows = -1);

// The share of the track's notes (not key-offs) over the whole song that start on an odd row.
double oddRowShare(const Module& module, int track);

} // namespace songstat
