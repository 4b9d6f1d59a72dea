// row_spans.h: stretches of a rendered song by rows: a run of rows within an order, and
// the bars in which a track strikes a note.
#pragma once
#include <vector>

#include "tools/songstat/song_measures.h"

namespace songstat {

constexpr int barRows = 16;

// The frames of `rows` rows from the order's row `first`, cut at the order's end; empty
// when the render never plays that row.
Span rowsSpan(const SongRender& song, int order, int first, int rows);

// The bars of the order (barRows rows each) in which the track strikes a note.
std::vector<Span> barsWithNotes(const SongRender& song, const Module& module, int order, int track);

} // namespace songstat
