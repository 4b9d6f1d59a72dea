// note_repetition.cpp: a track's notes order by order, compared note for note.
#include "tools/songstat/note_repetition.h"

#include <algorithm>

using namespace kelpplay;

namespace songstat {

std::vector<NoteEvent> trackNotes(const Module& module, int order, int track, int rows)
{
    const Pattern& pattern = module.patterns[module.orderTable[order]];
    const int last = rows < 0 ? pattern.rowCount : std::min(rows, pattern.rowCount);
    std::vector<NoteEvent> notes;
    for (int row = 0; row < last; ++row) {
        const PatternNote& cell = pattern.cells[row * module.channelCount + track];
        if (cell.note != 0)
            notes.push_back({row, cell.note});
    }
    return notes;
}

std::vector<std::pair<int, int>> repeatedOrders(const Module& module, int track, int rows)
{
    std::vector<std::pair<int, int>> pairs;
    for (int first = 0; first < module.songLength; ++first) {
        const std::vector<NoteEvent> notes = trackNotes(module, first, track, rows);
        if (notes.empty())
            continue;
        for (int second = first + 1; second < module.songLength; ++second)
            if (trackNotes(module, second, track, rows) == notes)
                pairs.emplace_back(first, second);
    }
    return pairs;
}

double oddRowShare(const Module& module, int track)
{
    int notes = 0, odd = 0;
    for (int order = 0; order < module.songLength; ++order)
        for (const NoteEvent& event : trackNotes(module, order, track))
            if (event.note <= 96) {
                ++notes;
                odd += event.row % 2;
            }
    return notes > 0 ? double(odd) / notes : 0;
}

} // namespace songstat
