// drum_clock.cpp: the patterns read bar by bar, each order's bars counted from its first row.
#include "tools/songstat/drum_clock.h"

#include <algorithm>
#include <map>

using namespace kelpplay;

namespace songstat {

namespace {

constexpr int lastNote = 96;
constexpr int barsInGrid = 8;

const PatternNote& cellAt(const Module& module, int order, int row, int track)
{
    return module.patterns[module.orderTable[order]].cells[row * module.channelCount + track];
}

int rowsOf(const Module& module, int order)
{
    return module.patterns[module.orderTable[order]].rowCount;
}

bool struck(const PatternNote& cell)
{
    return cell.note >= 1 && cell.note <= lastNote;
}

// The bars the order starts at, counted from the song's start; a part bar at an order's
// end counts as a bar.
std::vector<int> firstBars(const Module& module, int rowsPerBar)
{
    // first[order] is the song-wide bar index of that order's row 0, and the extra final entry is
    // the total bar count. For example, orders of 64, 40 and 96 rows give 0, 4, 7, 13.
    std::vector<int> first{0};
    for (int order = 0; order < module.songLength; ++order)
        first.push_back(first.back() + (rowsOf(module, order) + rowsPerBar - 1) / rowsPerBar);
    return first;
}

} // namespace

KickBars kickBars(const Module& module, const KickPart& kick, int rowsPerBar)
{
    std::map<std::vector<int>, int> rhythms;
    std::vector<std::vector<int>> heardFirst;
    KickBars result;
    for (int order = 0; order < module.songLength; ++order)
        for (int first = 0; first < rowsOf(module, order); first += rowsPerBar) {
            std::vector<int> rows;
            for (int row = first; row < std::min(first + rowsPerBar, rowsOf(module, order)); ++row) {
                const PatternNote& cell = cellAt(module, order, row, kick.track);
                // Only strikes count, not key-offs or empty cells. With instrument 0, any
                // instrument on the track counts.
                if (struck(cell) && (kick.instrument == 0 || cell.instrument == kick.instrument))
                    rows.push_back(row - first);
            }
            // Bars without a kick are neither counted nor tallied as a rhythm.
            if (rows.empty())
                continue;
            ++result.bars;
            // The map is keyed on the rows within the bar. heardFirst keeps first-appearance
            // order, so with the strict comparison below a tie goes to the earlier rhythm.
            if (rhythms[rows]++ == 0)
                heardFirst.push_back(rows);
        }
    for (const auto& rows : heardFirst)
        if (rhythms[rows] > result.mainBars) {
            result.mainBars = rhythms[rows];
            result.mainRows = rows;
        }
    // The rhythms besides the main one, which is 0 when no bar has a kick.
    result.variants = std::max(0, static_cast<int>(rhythms.size()) - 1);
    return result;
}

std::vector<Fill> fills(const Module& module, int snareTrack, int rowsPerBar)
{
    const std::vector<int> first = firstBars(module, rowsPerBar);
    // Halves are 8 rows for 16-row bars. The minimum of 1 row keeps the loop advancing when
    // rowsPerBar is 1.
    const int half = std::max(1, rowsPerBar / 2);
    std::vector<Fill> result;
    for (int order = 0; order < module.songLength; ++order)
        for (int start = 0; start < rowsOf(module, order); start += half) {
            int strikes = 0;
            for (int row = start; row < std::min(start + half, rowsOf(module, order)); ++row)
                strikes += struck(cellAt(module, order, row, snareTrack));
            if (strikes < fillStrikes)
                continue;
            // With first = {0, 4, ...}, a fill starting at row 40 of order 1 falls in bar 4 + 40 /
            // 16 = 6.
            const int bar = first[static_cast<size_t>(order)] + start / rowsPerBar;
            // firstHalf holds when the half starts before the bar's middle. onTheGrid holds for
            // bars 7, 15, 23, ..., the last of each eight.
            result.push_back({bar, start % rowsPerBar < half, bar % barsInGrid == barsInGrid - 1});
        }
    return result;
}

SectionStarts sectionStartsStriking(const Module& module, int instrument, int firstOrder, int step)
{
    SectionStarts result;
    // When firstOrder is at or past songLength, the result is zero starts.
    for (int order = firstOrder; order < module.songLength; order += step) {
        ++result.starts;
        bool hit = false;
        for (int track = 0; track < module.channelCount; ++track) {
            const PatternNote& cell = cellAt(module, order, 0, track);
            // Only row 0 is checked. A strike of the instrument on any track counts once per
            // start.
            hit = hit || (struck(cell) && cell.instrument == instrument);
        }
        result.struck += hit;
    }
    return result;
}

PadStrikes padStrikes(const Module& module, const std::vector<int>& tracks, int rowsPerBar)
{
    PadStrikes result;
    for (int order = 0; order < module.songLength; ++order)
        for (int row = 0; row < rowsOf(module, order); ++row)
            for (int track : tracks)
                if (struck(cellAt(module, order, row, track))) {
                    ++result.strikes;
                    // Rows count from each order's start, so an order whose length is not a
                    // multiple of rowsPerBar shifts the downbeats of nothing after it.
                    result.offDownbeat += row % rowsPerBar != 0;
                }
    return result;
}

} // namespace songstat
