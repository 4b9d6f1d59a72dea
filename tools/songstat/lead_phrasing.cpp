// lead_phrasing.cpp: the track's notes walked in play order, then cut into stretches of
// two and four bars that are compared by shape, so that a transposed return counts.
#include "tools/songstat/lead_phrasing.h"

#include <algorithm>
#include <cmath>
#include <map>

using namespace kelpplay;

namespace songstat {

namespace {

constexpr int lastNote = 96;
constexpr int keyOff = 255;
constexpr int setVolume = 0x0C;
constexpr int shortestRest = 2; // rows of silence that end a line

struct PlayedNote {
    int order;
    int row;
    int note;
    int volume;
};

int sampleVolume(const Module& module, int instrument, int note)
{
    // Instrument 0 or an out-of-range instrument falls back to full volume, 64.
    if (instrument < 1 || instrument > module.instrumentCount)
        return 64;
    const Instrument& played = module.instruments[instrument - 1];
    // Instruments are 1-based, and sampleMap is indexed by note - 1, so the note must be 1..96.
    const int slot = played.sampleMap[note - 1];
    // A slot past the instrument's samples also gives 64.
    return slot < played.sampleCount ? played.samples[slot]->volume : 64;
}

// The volume a cell sets, or -1 when it sets none.
int volumeSet(const PatternNote& cell)
{
    // The effect's parameter is capped at 64. A volume-column byte 0x10..0x50 stands for 0..64.
    if (cell.effect == setVolume)
        return std::min<int>(cell.param, 64);
    if (cell.volume >= 0x10 && cell.volume <= 0x50)
        return cell.volume - 0x10;
    return -1;
}

class NoteWalk {
public:
    NoteWalk(const Module& module, int track, int rowsPerBar) : module(module), track(track), bar(rowsPerBar)
    {}

    void walk()
    {
        for (int order = 0; order < module.songLength; ++order) {
            const Pattern& pattern = module.patterns[module.orderTable[order]];
            // row keeps counting across orders, so gaps and line lengths span order ends.
            for (int r = 0; r < pattern.rowCount; ++r, ++row)
                take(order, r, pattern.cells[r * module.channelCount + track]);
        }
        // Without this call, the last line would keep bars at 0.
        finish();
    }

    // Closes the last line where its sound ends: at its rest, or at the song's end.
    void finish() { closeLine(silentFrom >= 0 ? silentFrom : row); }

    std::vector<PlayedNote> notes;
    std::vector<Line> lines;

private:
    void take(int order, int r, const PatternNote& cell)
    {
        const int set = volumeSet(cell);
        if (cell.note >= 1 && cell.note <= lastNote) {
            // The cell's own volume wins; failing that, the sample's default; failing that, the
            // last volume carries on.
            volume = set >= 0          ? set
                     : cell.instrument ? sampleVolume(module, cell.instrument, cell.note)
                                       : volume;
            // A rest of 2 rows or more counts. For example, a key-off at row 10 and the next note
            // at row 12 start a new line, and the old one closes at 10.
            const bool rested = silentFrom >= 0 && row - silentFrom >= shortestRest;
            // A line also breaks when more than a bar has passed since the last note, even without
            // a rest.
            const bool startsLine = notes.empty() || rested || row - lastNoteRow > bar;
            if (startsLine) {
                // The old line ends at its rest when there was one, else at the new note's row.
                // closeLine does nothing before the first line exists.
                closeLine(rested ? silentFrom : row);
                // bars 0 marks the line as still open.
                lines.push_back({order, r, 0});
                lineStart = row;
            }
            notes.push_back({order, r, cell.note, volume});
            lastNoteRow = row;
            // A note at volume 0 starts silence at once. Any audible note clears it.
            silentFrom = volume == 0 ? row : -1;
        } else if (cell.note == keyOff || set == 0) {
            // Keeps the first silent row, so repeated key-offs do not push the rest's start later.
            if (silentFrom < 0)
                silentFrom = row;
        } else if (set > 0) {
            // A nonzero volume on an empty cell neither ends a rest nor starts a note. It only
            // sets the level later notes inherit.
            volume = set;
        }
    }

    void closeLine(int end)
    {
        if (!lines.empty() && lines.back().bars == 0)
            lines.back().bars = double(end - lineStart) / bar;
    }

    const Module& module;
    int track;
    int bar;
    int row = 0; // counted from the song's start
    int lastNoteRow = 0;
    int lineStart = 0;
    int volume = 64;
    int silentFrom = -1;
};

using Shape = std::vector<int>;

// Rows from the stretch's start and intervals from its first note; the pitch itself for a
// single note, which has no shape to transpose.
Shape shapeOf(const std::vector<PlayedNote>& stretch, int stretchRows)
{
    Shape shape;
    for (const PlayedNote& n : stretch) {
        // The position within the stretch, so stretches at different places in their orders can
        // match.
        shape.push_back(n.row % stretchRows);
        shape.push_back(stretch.size() == 1 ? n.note : n.note - stretch.front().note);
    }
    return shape;
}

// The stretches of stretchRows rows, counted from each order's first row, that hold a note.
std::vector<std::vector<PlayedNote>> stretches(const std::vector<PlayedNote>& notes, int stretchRows)
{
    std::map<std::pair<int, int>, std::vector<PlayedNote>> byPlace;
    for (const PlayedNote& n : notes)
        byPlace[{n.order, n.row / stretchRows}].push_back(n);
    std::vector<std::vector<PlayedNote>> result;
    for (auto& [place, stretch] : byPlace)
        result.push_back(std::move(stretch));
    return result;
}

struct Returns {
    int stretches = 0;
    int repeated = 0; // that an earlier stretch has the shape of
    int distinct = 0;
};

Returns returnsOf(const std::vector<std::vector<PlayedNote>>& all, int stretchRows)
{
    Returns result;
    std::vector<Shape> heard;
    for (const auto& stretch : all) {
        const Shape shape = shapeOf(stretch, stretchRows);
        // A linear search over the shapes heard so far. The first stretch of a shape counts as
        // distinct and later ones as repeated, so repeated + distinct = stretches.
        const bool again = std::find(heard.begin(), heard.end(), shape) != heard.end();
        result.repeated += again;
        if (!again)
            heard.push_back(shape);
    }
    result.stretches = static_cast<int>(all.size());
    result.distinct = static_cast<int>(heard.size());
    return result;
}

} // namespace

Phrasing leadPhrasing(const Module& module, int track, int rowsPerBar)
{
    NoteWalk walk(module, track, rowsPerBar);
    walk.walk();
    Phrasing result;
    // Figures are two-bar stretches; phrases, below, are four-bar stretches.
    const auto figures = stretches(walk.notes, 2 * rowsPerBar);
    const Returns figureReturns = returnsOf(figures, 2 * rowsPerBar);
    result.figures = figureReturns.stretches;
    result.repeatedFigures = figureReturns.repeated;
    result.distinctFigures = figureReturns.distinct;
    for (const auto& figure : figures) {
        const auto [quietest, loudest] =
            std::minmax_element(figure.begin(), figure.end(),
                                [](const PlayedNote& a, const PlayedNote& b) { return a.volume < b.volume; });
        // A one-note figure has a spread of 0, so it is never accented unless accentSpread is 0 or
        // less.
        result.accentedFigures += loudest->volume - quietest->volume >= accentSpread;
    }
    const Returns phraseReturns = returnsOf(stretches(walk.notes, 4 * rowsPerBar), 4 * rowsPerBar);
    result.phrases = phraseReturns.stretches;
    result.recurringPhrases = phraseReturns.repeated;

    // A beat is a quarter of a bar, 4 rows for 16-row bars, and at least 1 row.
    const int beatRows = std::max(1, rowsPerBar / 4);
    for (size_t i = 0; i < walk.notes.size(); ++i) {
        const PlayedNote& n = walk.notes[i];
        ++result.notes;
        // n.row is the row within its order, so beats are counted from each order's start.
        result.onBeat += n.row % beatRows == 0;
        if (i > 0) {
            ++result.intervals;
            // Pairs of successive notes are counted across line and order breaks alike.
            result.repeatedNotes += n.note == walk.notes[i - 1].note;
        }
    }
    result.lines = walk.lines;
    return result;
}

int irregularLines(const Phrasing& phrasing)
{
    return static_cast<int>(std::count_if(phrasing.lines.begin(), phrasing.lines.end(), [](const Line& line) {
        // Lengths are rounded to whole bars: 3.6 bars counts as 4 and is regular, while 3 or 5 are
        // irregular. So is 0, for a line shorter than half a bar.
        const long bars = std::lround(line.bars);
        return bars != 1 && bars != 2 && bars != 4 && bars != 8 && bars != 16;
    }));
}

} // namespace songstat
