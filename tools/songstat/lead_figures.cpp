// lead_figures.cpp: bars and figures compared by shape, so that a transposed return counts.
#include "tools/songstat/lead_figures.h"

#include <algorithm>
#include <map>
#include <utility>

#include "tools/songstat/note_repetition.h"

using namespace kelpplay;

namespace songstat {

namespace {

constexpr int lastNote = 96;

using Notes = std::vector<NoteEvent>;

// The notes (not key-offs) of one order.
Notes playedNotes(const Module& module, int order, int track)
{
    Notes notes = trackNotes(module, order, track);
    notes.erase(
        std::remove_if(notes.begin(), notes.end(), [](const NoteEvent& e) { return e.note > lastNote; }),
        notes.end());
    return notes;
}

// Rows within the bar and intervals from the bar's first note; the first note's pitch too
// when the bar has a single note, which has no shape to transpose.
std::vector<int> barShape(const Notes& bar, int rowsPerBar)
{
    std::vector<int> shape;
    for (const NoteEvent& event : bar) {
        // Row within the bar and interval are interleaved. Notes 60 at row 16 and 64 at row 20 in
        // 16-row bars give 0, 0, 4, 4, the same as 62 and 66 on those rows.
        shape.push_back(event.row % rowsPerBar);
        shape.push_back(bar.size() == 1 ? event.note : event.note - bar.front().note);
    }
    return shape;
}

} // namespace

BarRepeats repeatedBars(const Module& module, int track, int rowsPerBar)
{
    std::vector<std::vector<int>> shapes;
    for (int order = 0; order < module.songLength; ++order) {
        std::map<int, Notes> bars;
        // Bars restart at each order's first row. Keying by bar index puts them in row order.
        for (const NoteEvent& event : playedNotes(module, order, track))
            bars[event.row / rowsPerBar].push_back(event);
        for (const auto& [index, bar] : bars)
            shapes.push_back(barShape(bar, rowsPerBar));
    }
    BarRepeats result;
    result.bars = static_cast<int>(shapes.size());
    for (const auto& shape : shapes)
        result.repeated += std::count(shapes.begin(), shapes.end(), shape) > 1;
    return result;
}

Figure mostCommonFigure(const Module& module, int track)
{
    std::map<std::pair<std::vector<int>, std::vector<int>>, std::vector<int>> ordersOf;
    std::vector<std::pair<std::vector<int>, std::vector<int>>> heardFirst;
    Figure best;
    for (int order = 0; order < module.songLength; ++order) {
        const Notes notes = playedNotes(module, order, track);
        best.leadOrders += !notes.empty();
        // Covers every run of four consecutive notes within one order. Runs never cross an order's
        // end.
        for (size_t i = 0; i + 3 < notes.size(); ++i) {
            std::pair<std::vector<int>, std::vector<int>> shape;
            for (size_t k = i + 1; k <= i + 3; ++k) {
                shape.first.push_back(notes[k].note - notes[k - 1].note);
                shape.second.push_back(notes[k].row - notes[k - 1].row);
            }
            std::vector<int>& orders = ordersOf[shape];
            if (orders.empty())
                heardFirst.push_back(shape);
            // Orders are walked in increasing order, so checking the last entry is enough to list
            // each order once per figure.
            if (orders.empty() || orders.back() != order)
                orders.push_back(order);
        }
    }
    for (const auto& shape : heardFirst)
        if (ordersOf[shape].size() > best.orders.size()) {
            best.steps = shape.first;
            best.gaps = shape.second;
            best.orders = ordersOf[shape];
        }
    return best;
}

} // namespace songstat
