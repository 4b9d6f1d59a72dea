// tune_report.cpp: the printing of tune_report.h.
#include "tools/songstat/tune_report.h"

#include <cstdio>

#include "tools/songstat/chord_check.h"
#include "tools/songstat/lead_figures.h"
#include "tools/songstat/loudness_range.h"
#include "tools/songstat/order_start_highs.h"
#include "tools/songstat/part_balance.h"
#include "tools/songstat/row_spans.h"

namespace songstat {

namespace {

constexpr int kickTrack = 0;
constexpr double noKickDb = 60; // the kick this far under the mix is not playing

const char* const noteNames[12] = {"C-", "C#", "D-", "D#", "E-", "F-", "F#", "G-", "G#", "A-", "A#", "B-"};

void printNotes(const char* name, const std::vector<PlacedNote>& notes)
{
    std::printf("  %s: %zu", name, notes.size());
    for (const PlacedNote& n : notes)
        std::printf(" %d:%d %s%d", n.order, n.row, noteNames[(n.note - 1) % 12], (n.note - 1) / 12);
    std::printf("\n");
}

void printFigure(const Figure& figure)
{
    std::printf("  main figure (steps; rows):");
    for (size_t i = 0; i < figure.steps.size(); ++i)
        std::printf(" %+d", figure.steps[i]);
    std::printf(";");
    for (int gap : figure.gaps)
        std::printf(" %d", gap);
    std::printf(" in %zu of %d orders with a lead (%.0f%%):", figure.orders.size(), figure.leadOrders,
                100.0 * double(figure.orders.size()) / std::max(figure.leadOrders, 1));
    for (int order : figure.orders)
        std::printf(" %d", order);
    std::printf("\n");
}

// Two-order sections from sceneFromOrder on, the opening pair and the last order.
std::vector<std::pair<int, int>> sections(const Module& module)
{
    std::vector<std::pair<int, int>> result{{0, 1}};
    for (int order = sceneFromOrder; order + 1 < module.songLength; order += 2)
        result.emplace_back(order, order + 1);
    result.emplace_back(module.songLength - 1, module.songLength - 1);
    return result;
}

void printLoudnessRange(const SongRender& song, const Module& module)
{
    std::printf("\nloudness range: %.1f LU over the song; per section:",
                loudnessRange(shortTermLoudness(song, wholeSong(song))));
    for (const auto& [first, last] : sections(module)) {
        const Span span{orderSpan(song, first).first, orderSpan(song, last).last};
        std::printf(" %d-%d %.1f", first, last, loudnessRange(shortTermLoudness(song, span)));
    }
    std::printf("\n");
}

std::vector<int> allTracksBut(const Module& module, int left)
{
    std::vector<int> tracks;
    for (int track = 0; track < module.channelCount; ++track)
        if (track != left)
            tracks.push_back(track);
    return tracks;
}

int rowsOf(const Module& module, int order)
{
    return module.patterns[module.orderTable[order]].rowCount;
}

void printHighs(const SongRender& song, const Module& module)
{
    const HighsJump jump = sceneStartHighs(song, module.songLength - 1);
    std::printf("highs above 6 kHz over the first half bar at scene starts (even orders from %d, the outro): "
                "%+.1f dB over %d other bar starts (%d scene starts)\n",
                sceneFromOrder, jump.sceneDb - jump.ordinaryDb, jump.ordinary, jump.scenes);
}

} // namespace

void printMelody(const Module& module, int leadTrack)
{
    const BarRepeats bars = repeatedBars(module, leadTrack);
    std::printf("  bars repeated (exactly or transposed): %d of %d (%.0f%%)\n", bars.repeated, bars.bars,
                100.0 * bars.repeated / std::max(bars.bars, 1));
    printFigure(mostCommonFigure(module, leadTrack));
    const HarmonyTracks tracks;
    const LeadAgainstChords lead = leadAgainstChords(module, leadTrack, tracks);
    std::printf("  lead notes on beats: %d, outside the chord %.1f%%\n", lead.beatNotes,
                100.0 * double(lead.outside.size()) / std::max(lead.beatNotes, 1));
    printNotes("outside, not moving by step to a chord tone", lead.unresolved);
    const OutsideChord bass = bassAgainstChords(module, tracks);
    printNotes("bass notes on beats outside the chord", bass.onBeats);
    printNotes("bass notes a semitone from a chord tone", bass.clashing);
    std::printf("  rows with the echo a second from the lead, per order:");
    for (int rows : echoSecondsFromLead(module, leadTrack, tracks))
        std::printf(" %d", rows);
    std::printf("\n");
}

void printMix(const std::vector<uint8_t>& xm, const SongRender& song, const Module& module, int leadTrack)
{
    printLoudnessRange(song, module);
    const SongRender lead = renderSong(xm, {leadTrack});
    const SongRender rest = renderSong(xm, allTracksBut(module, leadTrack));
    const SongRender kick = renderSong(xm, {kickTrack});
    std::printf("\norder  first bar dB  last bar dB  lead over the rest in 630-2500 Hz dB (its bars)  kick "
                "under the mix dB\n");
    for (int order = 0; order < module.songLength; ++order) {
        const std::vector<Span> leadBars = barsWithNotes(song, module, order, leadTrack);
        const Span span = orderSpan(song, order);
        const int rows = rowsOf(module, order);
        std::printf("%5d  %12.2f  %11.2f  ", order, level(song, rowsSpan(song, order, 0, barRows)).rmsDb,
                    level(song, rowsSpan(song, order, rows - barRows, barRows)).rmsDb);
        if (leadBars.empty())
            std::printf("%44s", "-");
        else
            std::printf("%44.1f", bandMarginDb(lead, rest, leadBars, presenceBand));
        const double kickUnder = levelUnderMixDb(kick, song, span);
        if (kickUnder > noKickDb)
            std::printf("  %21s\n", "-");
        else
            std::printf("  %21.1f\n", kickUnder);
    }
    printHighs(song, module);
}

} // namespace songstat
