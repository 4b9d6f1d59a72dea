// phrasing_report.cpp: the printing of phrasing_report.h, a line per measure and a column
// per song, each line with the goal the song is written to.
#include "tools/songstat/phrasing_report.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "tools/songstat/dynamics.h"
#include "tools/songstat/lead_phrasing.h"

namespace songstat {

namespace {

constexpr int columnWidth = 12;

struct SongFigures {
    Phrasing lead;
    KickBars kick;
    std::vector<Fill> fills;
};

double percent(int part, int whole)
{
    return whole > 0 ? 100.0 * part / whole : 0;
}

void printRow(const char* measure, const std::vector<std::string>& cells)
{
    std::printf("  %-46s", measure);
    for (const std::string& cell : cells)
        std::printf(" %*s", columnWidth, cell.c_str());
    std::printf("\n");
}

std::string formatted(const char* format, double a, double b = 0)
{
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

int fillsOffTheGrid(const std::vector<Fill>& fills)
{
    return static_cast<int>(
        std::count_if(fills.begin(), fills.end(), [](const Fill& f) { return !f.onTheGrid; }));
}

int linesOffTheDownbeat(const Phrasing& lead, int rowsPerBar)
{
    return static_cast<int>(std::count_if(lead.lines.begin(), lead.lines.end(),
                                          [&](const Line& l) { return l.row % rowsPerBar != 0; }));
}

void printOwnDetails(const MeasuredSong& song, const SongFigures& figures, const OwnSongParts& own)
{
    std::printf("\n  %s:\n    lead lines (order:row bars):", song.name.c_str());
    for (const Line& line : figures.lead.lines)
        std::printf(" %d:%d %.1f", line.order, line.row, line.bars);
    std::printf("\n    main kick bar, rows:");
    for (int row : figures.kick.mainRows)
        std::printf(" %d", row);
    std::printf("\n    fills (bar, half; * on the eight-bar grid):");
    for (const Fill& fill : figures.fills)
        std::printf(" %d%s%s", fill.bar, fill.firstHalf ? "a" : "b", fill.onTheGrid ? "*" : "");
    const SectionStarts crashes = sectionStartsStriking(*song.module, own.crash);
    const PadStrikes pads = padStrikes(*song.module, own.pads, song.parts.rowsPerBar);
    std::printf("\n    section starts with a crash: %d of %d\n    pad strikes off the downbeat: %d of %d\n",
                crashes.struck, crashes.starts, pads.offDownbeat, pads.strikes);
}

} // namespace

void printPhrasing(const std::vector<MeasuredSong>& songs, const OwnSongParts& own)
{
    std::vector<SongFigures> figures;
    for (const MeasuredSong& song : songs)
        figures.push_back({leadPhrasing(*song.module, song.parts.lead, song.parts.rowsPerBar),
                           kickBars(*song.module, song.parts.kick, song.parts.rowsPerBar),
                           fills(*song.module, song.parts.snare, song.parts.rowsPerBar)});
    const auto row = [&](const char* measure, const std::function<std::string(size_t)>& cell) {
        std::vector<std::string> cells;
        for (size_t i = 0; i < songs.size(); ++i)
            cells.push_back(cell(i));
        printRow(measure, cells);
    };

    std::printf("\nphrasing, rhythm and punch\n");
    row("", [&](size_t i) { return songs[i].name.substr(0, columnWidth); });
    row("lead figures (2 bars) repeating one (>= 50%)", [&](size_t i) {
        const Phrasing& p = figures[i].lead;
        return formatted("%.0f%% of %.0f", percent(p.repeatedFigures, p.figures), p.figures);
    });
    row("distinct figures (<= 10)",
        [&](size_t i) { return formatted("%.0f", figures[i].lead.distinctFigures); });
    row("phrases (4 bars) recurring (>= 3)", [&](size_t i) {
        const Phrasing& p = figures[i].lead;
        return formatted("%.0f of %.0f", p.recurringPhrases, p.phrases);
    });
    row("repeated notes of the intervals (>= 10%)", [&](size_t i) {
        return formatted("%.0f%%", percent(figures[i].lead.repeatedNotes, figures[i].lead.intervals));
    });
    row("lead notes on the beat (<= 40%)", [&](size_t i) {
        return formatted("%.0f%%", percent(figures[i].lead.onBeat, figures[i].lead.notes));
    });
    row("lead lines starting off the downbeat (>= 3)", [&](size_t i) {
        const Phrasing& p = figures[i].lead;
        return formatted("%.0f of %.0f", linesOffTheDownbeat(p, songs[i].parts.rowsPerBar),
                         double(p.lines.size()));
    });
    row("lead lines not 1, 2, 4, 8 or 16 bars (>= 1)",
        [&](size_t i) { return formatted("%.0f", irregularLines(figures[i].lead)); });
    row("figures with a volume spread >= 8 (>= 50%)", [&](size_t i) {
        return formatted("%.0f%%", percent(figures[i].lead.accentedFigures, figures[i].lead.figures));
    });
    row("kick bars off the main rhythm (>= 15%)", [&](size_t i) {
        const KickBars& k = figures[i].kick;
        return formatted("%.0f%% of %.0f", percent(k.bars - k.mainBars, k.bars), k.bars);
    });
    row("kick variants", [&](size_t i) { return formatted("%.0f", figures[i].kick.variants); });
    row("fills off the eight-bar grid (>= 2)", [&](size_t i) {
        return formatted("%.0f of %.0f", fillsOffTheGrid(figures[i].fills), double(figures[i].fills.size()));
    });
    row("peak to loudness, dB (>= 15)", [&](size_t i) {
        return formatted("%.1f", peakToLoudnessDb(*songs[i].render, wholeSong(*songs[i].render)));
    });
    row("median bar crest, dB (>= 14.5)", [&](size_t i) {
        return formatted("%.1f", medianBarCrestDb(*songs[i].render, songs[i].parts.rowsPerBar));
    });
    row("power above 2 kHz", [&](size_t i) {
        return formatted("%.1f%%",
                         100 * bandShare(*songs[i].render, wholeSong(*songs[i].render), brightBand));
    });
    row("side / mid RMS", [&](size_t i) {
        return formatted("%.2f", sideToMid(*songs[i].render, wholeSong(*songs[i].render)));
    });

    const MeasuredSong& ours = songs.front();
    const SongRender& render = *ours.render;
    const Span climax{orderSpan(render, own.climaxOrder).first, orderSpan(render, own.climaxOrder + 1).last};
    const Span intro{orderSpan(render, 0).first, orderSpan(render, 1).last};
    std::printf(
        "  %s, orders %d-%d: power above 2 kHz %.1f%% (<= 14%%), side / mid %.2f (>= 0.25); orders 0-1: "
        "side / mid %.2f\n",
        ours.name.c_str(), own.climaxOrder, own.climaxOrder + 1, 100 * bandShare(render, climax, brightBand),
        sideToMid(render, climax), sideToMid(render, intro));
    printOwnDetails(ours, figures.front(), own);
}

} // namespace songstat
