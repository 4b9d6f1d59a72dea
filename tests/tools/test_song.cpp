// test_song.cpp: the embedded song (resource 305) loads in the player with the structure
// the scene table is keyed to, uses only what the player acts on, keeps the beat the show
// pulses to, and renders at a sound level without clipping; and, measured as its musician
// would, the kick and the accent stand out on their rows, the loudness moves within and
// across sections and the theme lands above the roll before it, the chorus comes back
// whole, the clock breaks in the lead, the drums and the pads, the lead leads the mix where
// the ear finds a melody and keeps to the chords with the bass, the echo never rubs against
// it, the climax keeps its lows and hits, wide and not harsh, the crash stands out at the
// scene changes, the bass leaves the kick on top and the noise instruments reach the top
// octave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "app/resource_stream.h"
#include "music/loader.h"
#include "music/mixer.h"
#include "music/playback.h"
#include "platform/platform.h"
#include "tools/songgen/arrangement.h"
#include "tools/songgen/song.h"
#include "tools/songstat/chord_check.h"
#include "tools/songstat/drum_clock.h"
#include "tools/songstat/dynamics.h"
#include "tools/songstat/lead_phrasing.h"
#include "tools/songstat/loudness_range.h"
#include "tools/songstat/note_repetition.h"
#include "tools/songstat/order_start_highs.h"
#include "tools/songstat/part_balance.h"
#include "tools/songstat/row_spans.h"
#include "tools/songstat/song_measures.h"
#include "tools/songstat/song_render.h"

using namespace kelpplay;

namespace {

Player player; // the songs these tests play

constexpr int songResource = 305;

struct LoadedSong {
    explicit LoadedSong(SampleHook hook = nullptr)
    {
        setFileCallbacks<openResource, closeResource, readResource, seekResource, tellResource>(
            player.fileCallbacks);
        module = loadModule(player, resourceName(songResource), hook);
    }
    ~LoadedSong() { freeModule(player, module); }
    Module* module;
};

const Pattern& patternAt(const Module* module, int order)
{
    return module->patterns[module->orderTable[order]];
}

const PatternNote& cell(const Module* module, int order, int row, int track)
{
    return patternAt(module, order).cells[row * module->channelCount + track];
}

// The calm middle (orders 6 and 7) drops the kick until halfway through order 7.
constexpr int calmOrder = 6;

bool kickPlays(int order, int row)
{
    return order >= 2 && order != calmOrder && !(order == calmOrder + 1 && row < 32);
}

// Bits per sample as stored in the file (the loader widens all data to 16 bits).
std::set<int> fileSampleBits;

void recordSampleBits(void*, int32_t, int32_t bits, int32_t, int32_t)
{
    fileSampleBits.insert(bits);
}

} // namespace

TEST(Song, LoadsWithTheStructureTheScenesFollow)
{
    LoadedSong song;
    ASSERT_NE(song.module, nullptr);
    const Module* m = song.module;
    EXPECT_EQ(m->channelCount, 12);
    EXPECT_EQ(m->songLength, 15);
    EXPECT_EQ(m->restartPosition, 1);
    EXPECT_EQ(m->defaultSpeed, 6);
    EXPECT_EQ(m->defaultBpm, 125);
    EXPECT_EQ(m->flags & linearFrequencies, linearFrequencies);
    for (int order = 0; order < 14; ++order)
        EXPECT_EQ(patternAt(m, order).rowCount, 64) << "order " << order;
    EXPECT_EQ(patternAt(m, 14).rowCount, 96);
}

TEST(Song, UsesOnlyWhatThePlayerActsOn)
{
    // Notes, key-offs, set-volume in the volume column, and effects 0-4, 8, A, C, D, K:
    // no speed or tempo change, which would move the scenes off the beat, and nothing that
    // players differ on.
    const std::set<int> allowed = {0x0, 0x1, 0x2, 0x3, 0x4, 0x8, 0xA, 0xC, 0xD, 0x14};
    LoadedSong song;
    ASSERT_NE(song.module, nullptr);
    const Module* m = song.module;
    for (int p = 0; p < m->patternCount; ++p) {
        const Pattern& pattern = m->patterns[p];
        for (int i = 0; i < pattern.rowCount * m->channelCount; ++i) {
            const PatternNote& note = pattern.cells[i];
            ASSERT_TRUE(allowed.count(note.effect)) << "effect " << int(note.effect) << " in pattern " << p;
            ASSERT_TRUE(note.volume == 0 || (note.volume >= 0x10 && note.volume <= 0x50))
                << "volume column " << int(note.volume) << " in pattern " << p;
            ASSERT_TRUE(note.note <= 96 || note.note == 255) << "pattern " << p;
        }
    }
}

TEST(Song, HasEightAndSixteenBitSamplesAPingPongLoopAndASustainWithFadeOut)
{
    fileSampleBits.clear();
    LoadedSong song(recordSampleBits);
    ASSERT_NE(song.module, nullptr);
    bool pingPong = false;
    bool sustainWithFade = false;
    for (int i = 0; i < song.module->instrumentCount; ++i) {
        const Instrument& instrument = song.module->instruments[i];
        sustainWithFade =
            sustainWithFade || ((instrument.volumeType & EnvelopeOn) &&
                                (instrument.volumeType & EnvelopeSustain) && instrument.fadeout > 0);
        for (int s = 0; s < instrument.sampleCount; ++s)
            pingPong = pingPong || instrument.samples[s]->loopMode == LoopPingPong;
    }
    EXPECT_TRUE(fileSampleBits.count(8));
    EXPECT_TRUE(fileSampleBits.count(16));
    EXPECT_TRUE(pingPong);
    EXPECT_TRUE(sustainWithFade);
}

TEST(Song, BeatHitsEveryFourthRowAndTheOffbeatFromOrderTwoOn)
{
    // The show starts a beat pulse on rows 0, 4, 8, ... and an off-beat pulse on rows
    // 4, 12, 20, ... from order 2 on: the kick (but in the calm break) and the snare must
    // be there too.
    LoadedSong song;
    ASSERT_NE(song.module, nullptr);
    const Module* m = song.module;
    for (int order = 2; order < 15; ++order) {
        const int rows = order == 14 ? patternAt(m, order).rowCount : 64;
        for (int row = 0; row < rows; row += 4) {
            EXPECT_EQ(cell(m, order, row, songgen::kickTrack).note != 0, kickPlays(order, row))
                << order << ", " << row;
            if (row % 8 == 4) {
                EXPECT_NE(cell(m, order, row, songgen::snareTrack).note, 0) << order << ", " << row;
            }
        }
    }
    for (int order = 0; order < 2; ++order)
        for (int row = 0; row < 32; ++row)
            EXPECT_EQ(cell(m, order, row, songgen::kickTrack).note, 0) << "no beat yet at " << order;
}

TEST(Song, OnePassPeaksBelowFullScaleAtAModerateLoudness)
{
    LoadedSong song;
    ASSERT_NE(song.module, nullptr);
    Module* m = song.module;
    ASSERT_TRUE(startOfflinePlayback(player, m));
    int64_t rows = 0;
    for (int order = 0; order < m->songLength; ++order)
        rows += patternAt(m, order).rowCount;
    const int64_t frames = rows * m->defaultSpeed * m->samplesPerTick;
    int64_t samples = 0, clipped = 0;
    int peak = 0;
    double sumSquares = 0;
    for (int64_t done = 0; done < frames; done += player.blockFrames) {
        const int16_t* block = renderNextBlock(player);
        for (int i = 0; i < player.blockFrames * 2; ++i) {
            const int value = block[i];
            peak = std::max(peak, std::abs(value));
            clipped += value >= 32767 || value <= -32768;
            sumSquares += double(value) * value;
            ++samples;
        }
    }
    stopPlayback(player);
    const double rmsDb = 20 * std::log10(std::sqrt(sumSquares / samples) / 32768.0);
    EXPECT_LT(peak, 32767);
    EXPECT_LE(clipped * 10000, samples) << "at most 0.01 % clipped";
    EXPECT_GE(rmsDb, -20.0);
    EXPECT_LE(rmsDb, -12.0);
}

namespace {

constexpr int fullOrder = 12; // orders 12 and 13: the full line-up

std::vector<uint8_t> embeddedSong()
{
    const unsigned char* bytes = nullptr;
    int32_t size = 0;
    if (!platformFindResource(songResource, &bytes, &size))
        return {};
    return {bytes, bytes + size};
}

// The whole song once and each track alone, rendered on first use.
const songstat::SongRender& renderedSong(int track = -1)
{
    static std::vector<songstat::SongRender> renders(13);
    songstat::SongRender& render = renders[static_cast<size_t>(track + 1)];
    if (render.rows.empty())
        render =
            track < 0 ? songstat::renderSong(embeddedSong()) : songstat::renderSong(embeddedSong(), {track});
    return render;
}

double sectionDb(int firstOrder)
{
    const songstat::SongRender& song = renderedSong();
    return songstat::level(song, {songstat::orderSpan(song, firstOrder).first,
                                  songstat::orderSpan(song, firstOrder + 1).last})
        .rmsDb;
}

} // namespace

TEST(Song, KickRisesInTheLowsOnTheBeatAndTheAccentInTheHighs)
{
    const songstat::SongRender& song = renderedSong();
    ASSERT_EQ(song.rows.size(), 14u * 64 + 96);
    const auto beat = songstat::rowRises(
        song, [](const songstat::RowStart& row) { return row.row % 4 == 0 && kickPlays(row.order, row.row); },
        songstat::kickBand, songstat::kickWindow);
    const auto kicked =
        std::count_if(beat.begin(), beat.end(), [](auto& rise) { return rise.riseDb >= 3.0; });
    EXPECT_GE(kicked * 100, static_cast<long>(beat.size()) * 95) << kicked << " of " << beat.size();
    const auto accents = songstat::rowRises(
        song, [](const songstat::RowStart& row) { return row.order >= 2 && row.row % 8 == 4; },
        songstat::accentBand, songstat::accentWindow);
    ASSERT_EQ(accents.size(), 12u * 8 + 12);
    for (const songstat::RowRise& rise : accents)
        EXPECT_GT(rise.riseDb, 2.0) << "order " << rise.row.order << ", row " << rise.row.row;
}

TEST(Song, TheLoudnessMovesWithinEachSectionAndLessThanAStaircaseOverall)
{
    // Songs written by people keep their loudness range within about 2 to 6 LU and still
    // move inside each section; the calm middle stays the quietest section.
    const songstat::SongRender& song = renderedSong();
    const double whole =
        songstat::loudnessRange(songstat::shortTermLoudness(song, songstat::wholeSong(song)));
    EXPECT_GE(whole, 4.0);
    EXPECT_LE(whole, 7.0);
    for (int section = 2; section < 14; section += 2) {
        const songstat::Span span{songstat::orderSpan(song, section).first,
                                  songstat::orderSpan(song, section + 1).last};
        EXPECT_GE(songstat::loudnessRange(songstat::shortTermLoudness(song, span)), 0.8)
            << "orders " << section << "-" << section + 1;
        if (section != calmOrder) {
            EXPECT_GT(sectionDb(section), sectionDb(calmOrder)) << "orders " << section << "-" << section + 1;
        }
    }
}

TEST(Song, TheThemeLandsAboveTheRollThatLeadsIntoIt)
{
    const songstat::SongRender& song = renderedSong();
    const double rollDb = songstat::level(song, songstat::rowsSpan(song, 1, 48, songstat::barRows)).rmsDb;
    const double landingDb = songstat::level(song, songstat::rowsSpan(song, 2, 0, songstat::barRows)).rmsDb;
    EXPECT_GE(landingDb, rollDb + 2.0);
}

TEST(Song, TheChorusComesBackWholeAndTheLeadRepeatsItsNotes)
{
    LoadedSong song;
    ASSERT_NE(song.module, nullptr);
    const songstat::Phrasing lead = songstat::leadPhrasing(*song.module, songgen::leadTrack);
    EXPECT_GE(lead.repeatedFigures * 2, lead.figures) << lead.repeatedFigures << " of " << lead.figures;
    EXPECT_LE(lead.distinctFigures, 10);
    EXPECT_GE(lead.recurringPhrases, 3);
    EXPECT_GE(lead.repeatedNotes * 10, lead.intervals) << lead.repeatedNotes << " of " << lead.intervals;
    EXPECT_GE(lead.accentedFigures * 2, lead.figures) << lead.accentedFigures << " of " << lead.figures;
    EXPECT_GT(songstat::oddRowShare(*song.module, songgen::leadTrack), 0.1);
}

TEST(Song, TheClockBreaksInTheLeadTheDrumsAndThePads)
{
    LoadedSong song;
    ASSERT_NE(song.module, nullptr);
    const Module& m = *song.module;
    const songstat::Phrasing lead = songstat::leadPhrasing(m, songgen::leadTrack);
    EXPECT_LE(lead.onBeat * 10, lead.notes * 4) << lead.onBeat << " of " << lead.notes;
    EXPECT_GE(std::count_if(lead.lines.begin(), lead.lines.end(),
                            [](const songstat::Line& line) { return line.row % songstat::barRows != 0; }),
              3);
    EXPECT_GE(songstat::irregularLines(lead), 1);
    const songstat::KickBars kick = songstat::kickBars(m, {songgen::kickTrack, 0});
    EXPECT_GE((kick.bars - kick.mainBars) * 100, kick.bars * 15) << kick.mainBars << " of " << kick.bars;
    const auto fills = songstat::fills(m, songgen::snareTrack);
    EXPECT_GE(std::count_if(fills.begin(), fills.end(), [](const songstat::Fill& f) { return !f.onTheGrid; }),
              2);
    const songstat::SectionStarts crashes = songstat::sectionStartsStriking(m, songgen::crash);
    EXPECT_LT(crashes.struck, crashes.starts);
    EXPECT_GT(songstat::padStrikes(m, {songgen::padTrackLow, songgen::padTrackMid, songgen::padTrackHigh})
                  .offDownbeat,
              0);
}

TEST(Song, TheBassAndTheLeadKeepToTheChordsAndTheEchoNeverRubsTheLead)
{
    LoadedSong song;
    ASSERT_NE(song.module, nullptr);
    const Module& m = *song.module;
    const songstat::HarmonyTracks tracks;
    const songstat::OutsideChord bass = songstat::bassAgainstChords(m, tracks);
    EXPECT_TRUE(bass.onBeats.empty());
    EXPECT_TRUE(bass.clashing.empty());
    const songstat::LeadAgainstChords lead = songstat::leadAgainstChords(m, songgen::leadTrack, tracks);
    EXPECT_LE(lead.outside.size() * 10, static_cast<size_t>(lead.beatNotes));
    EXPECT_TRUE(lead.unresolved.empty()) << "lead notes on beats outside the chord must step to a chord tone";
    for (int rows : songstat::echoSecondsFromLead(m, songgen::leadTrack, tracks))
        EXPECT_EQ(rows, 0);
}

TEST(Song, TheLeadLeadsInThePresenceRangeWhereverItPlays)
{
    LoadedSong loaded;
    ASSERT_NE(loaded.module, nullptr);
    const songstat::SongRender& song = renderedSong();
    const songstat::SongRender& lead = renderedSong(songgen::leadTrack);
    std::vector<int> others;
    for (int track = 0; track < songgen::trackCount; ++track)
        if (track != songgen::leadTrack)
            others.push_back(track);
    const songstat::SongRender rest = songstat::renderSong(embeddedSong(), others);
    for (int order = 0; order < loaded.module->songLength; ++order) {
        const auto bars = songstat::barsWithNotes(song, *loaded.module, order, songgen::leadTrack);
        if (!bars.empty()) {
            EXPECT_GE(songstat::bandMarginDb(lead, rest, bars, songstat::presenceBand), 6.0)
                << "order " << order;
        }
    }
}

TEST(Song, TheClimaxKeepsItsLowsAndTheCrashStandsOutAtSceneChanges)
{
    const songstat::SongRender& song = renderedSong();
    for (int order : {fullOrder, fullOrder + 1})
        EXPECT_GE(songstat::bandShares(song, songstat::orderSpan(song, order))[0], 0.18) << "order " << order;
    const songstat::HighsJump highs = songstat::sceneStartHighs(song, 14);
    EXPECT_EQ(highs.scenes, 8);
    EXPECT_GE(highs.sceneDb - highs.ordinaryDb, 6.0);
}

TEST(Song, HitsRatherThanSquashesAndTheClimaxIsWideAndNotHarsh)
{
    // Songs written by people peak 15 to 17 dB over their loudness, their bars 14 to 16 dB
    // over their RMS, and keep 1 to 10 % of their power above 2 kHz.
    const songstat::SongRender& song = renderedSong();
    EXPECT_GE(songstat::peakToLoudnessDb(song, songstat::wholeSong(song)), 15.0);
    EXPECT_GE(songstat::medianBarCrestDb(song), 14.5);
    const songstat::Span climax{songstat::orderSpan(song, fullOrder).first,
                                songstat::orderSpan(song, fullOrder + 1).last};
    EXPECT_LE(songstat::bandShare(song, climax, songstat::brightBand), 0.14);
    EXPECT_GE(songstat::sideToMid(song, climax), 0.25);
}

TEST(Song, TheEchoFallsSilentWithTheLeadInTheCalmMiddle)
{
    const songstat::SongRender& echo = renderedSong(songgen::echoTrack);
    EXPECT_LT(songstat::level(echo, songstat::orderSpan(echo, calmOrder + 1)).rmsDb, -80.0);
    // Only the echo of the last notes before it carries into the first rows.
    EXPECT_LT(songstat::level(echo, songstat::orderSpan(echo, calmOrder)).rmsDb, -40.0);
}

TEST(Song, TheKickPeaksAboveTheBassAndTheBassLeavesItTheLows)
{
    const songstat::SongRender& kick = renderedSong(songgen::kickTrack);
    const songstat::SongRender& bass = renderedSong(songgen::bassTrack);
    EXPECT_GT(songstat::level(kick, songstat::wholeSong(kick)).peakDb,
              songstat::level(bass, songstat::wholeSong(bass)).peakDb + 1.0);
    const songstat::Band lows{30, 150};
    EXPECT_GT(songstat::bandPowerIn(kick, songstat::wholeSong(kick), lows),
              songstat::bandPowerIn(bass, songstat::wholeSong(bass), lows));
}

TEST(Song, HasATopEnd)
{
    // Songs written by people keep 0.4 to 9 % of their power above 8.4 kHz.
    const songstat::SongRender& song = renderedSong();
    const auto shares = songstat::bandShares(song, songstat::wholeSong(song));
    EXPECT_GT(shares[4], 0.004);
    EXPECT_LT(shares[4], 0.09);
}
