// row_spans.cpp: row starts looked up in the render, notes in the patterns.
#include "tools/songstat/row_spans.h"

#include "tools/songstat/note_repetition.h"

namespace songstat {

namespace {

constexpr int lastNote = 96;

} // namespace

Span rowsSpan(const SongRender& song, int order, int first, int rows)
{
    Span span{-1, wholeSong(song).last};
    for (const RowStart& r : song.rows) {
        if (r.order == order && r.row == first)
            span.first = r.frame;
        else if (span.first >= 0 && (r.order != order || r.row == first + rows)) {
            span.last = r.frame;
            break;
        }
    }
    return span.first < 0 ? Span{0, 0} : span;
}

std::vector<Span> barsWithNotes(const SongRender& song, const Module& module, int order, int track)
{
    std::vector<Span> bars;
    int lastBar = -1;
    for (const NoteEvent& event : trackNotes(module, order, track))
        if (event.note <= lastNote && event.row / barRows != lastBar) {
            lastBar = event.row / barRows;
            bars.push_back(rowsSpan(song, order, lastBar * barRows, barRows));
        }
    return bars;
}

} // namespace songstat
