// songstat: prints the measures of a song for its musician: loudness, band shares and
// the spectrum per order, each track's level alone, the kick's rise on rows 0, 4, 8, ...
// and the accent's on rows 4, 12, 20, ... from order 2 on, the lead's repetitions, and its
// phrasing, rhythm and punch beside those of the other songs given.
// Usage: songstat SONG.xm [PARTS] [OTHER.xm [PARTS]]...
//   PARTS: --lead TRACK --kick TRACK[:INSTRUMENT] --snare TRACK --bar ROWS, each for the
//   song named before it
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/options/tool_options.h"
#include "tools/songstat/note_repetition.h"
#include "tools/songstat/phrasing_report.h"
#include "tools/songstat/song_measures.h"
#include "tools/songstat/song_render.h"
#include "tools/songstat/tune_report.h"

using namespace songstat;

namespace {

constexpr int beatFromOrder = 2; // where the show starts pulsing to the beat
constexpr int outroRow = 32;     // where the last order turns into the outro
constexpr Band lowBand{30, 150};
constexpr double kickRiseWanted = 3.0;

double decibels(double ratio)
{
    return 10 * std::log10(std::max(ratio, 1e-30));
}

// The value below which the share p of the sorted values lies (nearest rank).
double percentile(const std::vector<double>& sorted, double p)
{
    return sorted[static_cast<size_t>(std::lround(p * double(sorted.size() - 1)))];
}

void printShares(const std::array<double, reportBands.size()>& shares)
{
    for (double share : shares)
        std::printf(" %6.2f", 100 * share);
}

void printSong(const SongRender& song, const std::vector<uint8_t>& bytes, const Module& module)
{
    const Level whole = level(song, wholeSong(song));
    std::printf("size %zu bytes, %.2f s, %zu rows\n", bytes.size(), song.left.size() / frameRate,
                song.rows.size());
    std::printf("level %.2f dBFS RMS, peak %.2f dBFS, %lld clipped samples\n", whole.rmsDb, whole.peakDb,
                static_cast<long long>(whole.clipped));
    std::printf("\nband shares in %%:     <150 150-2k  2-6k   >6k >8.4k\n");
    std::printf("whole song      ");
    printShares(bandShares(song, wholeSong(song)));
    std::printf("\n\norder  rms dB  peak dB    <150 150-2k  2-6k   >6k >8.4k\n");
    std::vector<double> orderDb;
    for (int order = 0; order < module.songLength; ++order) {
        const Span span = orderSpan(song, order);
        const Level orderLevel = level(song, span);
        orderDb.push_back(orderLevel.rmsDb);
        std::printf("%5d  %6.2f  %7.2f  ", order, orderLevel.rmsDb, orderLevel.peakDb);
        printShares(bandShares(song, span));
        std::printf("\n");
    }
    // The orders with the beat, without the last (the ending and the outro).
    if (module.songLength > beatFromOrder + 1) {
        std::vector<double> sorted(orderDb.begin() + beatFromOrder, orderDb.end() - 1);
        std::sort(sorted.begin(), sorted.end());
        std::printf("orders %d-%d: %.2f to %.2f dB, 10th-90th percentile spread %.2f dB\n", beatFromOrder,
                    module.songLength - 2, sorted.front(), sorted.back(),
                    percentile(sorted, 0.9) - percentile(sorted, 0.1));
    }
    std::printf("\nsection  rms dB  step\n");
    double previous = 0;
    for (int order = beatFromOrder; order + 1 < module.songLength; order += 2) {
        const Span span{orderSpan(song, order).first, orderSpan(song, order + 1).last};
        const double db = level(song, span).rmsDb;
        std::printf("%2d-%-2d    %6.2f", order, order + 1, db);
        if (order > beatFromOrder)
            std::printf("  %+5.2f", db - previous);
        std::printf("\n");
        previous = db;
    }
}

void printTracks(const std::vector<uint8_t>& bytes, const Module& module)
{
    std::vector<SongRender> alone;
    double total = 0;
    std::vector<double> power;
    for (int track = 0; track < module.channelCount; ++track) {
        alone.push_back(renderSong(bytes, {track}));
        power.push_back(std::pow(10.0, level(alone.back(), wholeSong(alone.back())).rmsDb / 10));
        total += power.back();
    }
    std::printf("\ntrack alone  rms dB  30-150 Hz dB  peak dB  share of power\n");
    for (int track = 0; track < module.channelCount; ++track) {
        const SongRender& song = alone[static_cast<size_t>(track)];
        const Level whole = level(song, wholeSong(song));
        const double lowShare = bandPowerIn(song, wholeSong(song), lowBand) /
                                std::max(1e-30, bandPowerIn(song, wholeSong(song), {0, 30000}));
        std::printf("%5d        %6.2f  %12.2f  %7.2f  %13.1f%%\n", track, whole.rmsDb,
                    whole.rmsDb + decibels(lowShare), whole.peakDb,
                    100 * power[static_cast<size_t>(track)] / total);
    }
    std::printf("\ntrack alone, rms dB per order (below -90: silent)\norder ");
    for (int track = 0; track < module.channelCount; ++track)
        std::printf(" %6d", track);
    std::printf("\n");
    for (int order = 0; order < module.songLength; ++order) {
        std::printf("%5d ", order);
        for (const SongRender& song : alone)
            std::printf(" %6.1f", std::max(-99.0, level(song, orderSpan(song, order)).rmsDb));
        std::printf("\n");
    }
}

void printRises(const char* name, const std::vector<RowRise>& rises, double wanted)
{
    std::vector<double> values;
    for (const RowRise& rise : rises)
        values.push_back(rise.riseDb);
    std::sort(values.begin(), values.end());
    const auto reached = std::count_if(values.begin(), values.end(), [&](double v) { return v >= wanted; });
    std::printf("%s: %zu rows, %.1f%% rise %.0f dB or more, min %.2f dB, median %.2f dB\n", name,
                values.size(), values.empty() ? 0.0 : 100.0 * double(reached) / double(values.size()), wanted,
                values.empty() ? 0.0 : values.front(), values.empty() ? 0.0 : values[values.size() / 2]);
    std::printf("  below: ");
    for (const RowRise& rise : rises)
        if (rise.riseDb < wanted)
            std::printf("%d:%d (%.1f) ", rise.row.order, rise.row.row, rise.riseDb);
    std::printf("\n");
}

void printBeat(const SongRender& song)
{
    std::printf("\n");
    const auto onBeat = [](const RowStart& row) { return row.order >= beatFromOrder && row.row % 4 == 0; };
    const auto onAccent = [](const RowStart& row) { return row.order >= beatFromOrder && row.row % 8 == 4; };
    printRises("kick rise in 30-70 Hz, rows 0, 4, 8, ...", rowRises(song, onBeat, kickBand, kickWindow),
               kickRiseWanted);
    const std::vector<RowRise> accents = rowRises(song, onAccent, accentBand, accentWindow);
    printRises("accent rise in 2-16 kHz, rows 4, 12, 20, ...", accents, 0.0);
    for (int order = beatFromOrder; !accents.empty() && order <= accents.back().row.order; ++order) {
        double lowest = 1e9, sum = 0;
        int count = 0;
        for (const RowRise& rise : accents)
            if (rise.row.order == order) {
                lowest = std::min(lowest, rise.riseDb);
                sum += rise.riseDb;
                ++count;
            }
        std::printf("  order %d: accent rise min %.1f dB, mean %.1f dB\n", order, lowest,
                    sum / std::max(count, 1));
    }
    double outroLowest = 1e9;
    for (const RowRise& rise : accents)
        if (rise.row.order == accents.back().row.order && rise.row.row >= outroRow)
            outroLowest = std::min(outroLowest, rise.riseDb);
    if (!accents.empty())
        std::printf("  last order from row %d (the outro): accent rise min %.1f dB\n", outroRow, outroLowest);
}

void printLead(const Module& module, int track)
{
    std::printf("\nlead (track %d)\n  orders repeating note for note:", track);
    for (const auto& [first, second] : repeatedOrders(module, track))
        std::printf(" %d=%d", first, second);
    std::printf("\n  orders with the same first bar:");
    for (const auto& [first, second] : repeatedOrders(module, track, 16))
        std::printf(" %d=%d", first, second);
    std::printf("\n  notes on odd rows: %.1f%%\n", 100 * oddRowShare(module, track));
    printMelody(module, track);
}

struct SongArgument {
    const char* path = nullptr;
    SongParts parts;
};

struct Options {
    std::vector<SongArgument> songs;
};

// The song the options apply to: the last one named, or the first one still to come.
SongParts& namedLast(Options& options)
{
    if (options.songs.empty())
        options.songs.emplace_back();
    return options.songs.back().parts;
}

std::string takeSong(Options& options, const char* song)
{
    if (options.songs.size() == 1 && !options.songs.front().path)
        options.songs.front().path = song;
    else
        options.songs.push_back({song, {}});
    return "";
}

std::string applyLead(Options& options, const char* track)
{
    return parseWholeNumber(track, &namedLast(options).lead) ? "" : "--lead needs a track number";
}

std::string applyKick(Options& options, const char* value)
{
    const std::string text = value;
    const size_t colon = text.find(':');
    KickPart& kick = namedLast(options).kick;
    kick.instrument = 0;
    const bool taken =
        parseWholeNumber(text.substr(0, colon).c_str(), &kick.track) &&
        (colon == std::string::npos || parseWholeNumber(text.c_str() + colon + 1, &kick.instrument));
    return taken && kick.instrument >= 0 ? "" : "--kick needs a track number, or a track and an instrument";
}

std::string applySnare(Options& options, const char* track)
{
    return parseWholeNumber(track, &namedLast(options).snare) ? "" : "--snare needs a track number";
}

std::string applyBar(Options& options, const char* rows)
{
    int& bar = namedLast(options).rowsPerBar;
    return parseWholeNumber(rows, &bar) && bar >= 4 && bar <= 256 ? ""
                                                                  : "--bar needs a row count from 4 to 256";
}

constexpr ToolOption<Options> optionTable[] = {
    {"--lead", "--lead needs a track number", applyLead},
    {"--kick", "--kick needs a track number, or a track and an instrument", applyKick},
    {"--snare", "--snare needs a track number", applySnare},
    {"--bar", "--bar needs a row count from 4 to 256", applyBar},
};

int usage()
{
    std::fprintf(stderr,
                 "usage: songstat SONG.xm [PARTS] [OTHER.xm [PARTS]]...\n"
                 "  PARTS, each for the song named before it: [--lead TRACK] [--kick TRACK[:INSTRUMENT]]\n"
                 "  [--snare TRACK] [--bar ROWS]\n");
    return 2;
}

struct LoadedSong {
    std::string name;
    SongParts parts;
    std::vector<uint8_t> bytes;
    ModulePtr module;
    SongRender render;
};

bool fits(const SongParts& parts, const Module& module)
{
    const auto track = [&](int t) { return t >= 0 && t < module.channelCount; };
    return track(parts.lead) && track(parts.kick.track) && track(parts.snare);
}

std::string baseName(const char* path)
{
    const std::string name = path;
    return name.substr(name.find_last_of('/') + 1);
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseToolOptions(argc, argv, optionTable, takeSong, options).empty() || options.songs.empty() ||
        !options.songs.front().path)
        return usage();
    std::vector<LoadedSong> songs;
    for (const SongArgument& argument : options.songs) {
        LoadedSong& song = songs.emplace_back();
        std::ifstream in(argument.path, std::ios::binary);
        song.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        song.module = loadSong(song.bytes);
        if (!song.module) {
            std::fprintf(stderr, "songstat: %s: not a module the player accepts\n", argument.path);
            return 1;
        }
        if (!fits(argument.parts, *song.module))
            return usage();
        song.name = baseName(argument.path);
        song.parts = argument.parts;
        song.render = renderSong(song.bytes);
    }
    const LoadedSong& first = songs.front();
    printSong(first.render, first.bytes, *first.module);
    printTracks(first.bytes, *first.module);
    printBeat(first.render);
    printLead(*first.module, first.parts.lead);
    printMix(first.bytes, first.render, *first.module, first.parts.lead);
    std::vector<MeasuredSong> measured;
    for (const LoadedSong& song : songs)
        measured.push_back({song.name, song.parts, song.module.get(), &song.render});
    printPhrasing(measured, OwnSongParts{});
    return 0;
}
