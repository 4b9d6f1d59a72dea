// Tests of music/playback_profile.cpp and of the rules its switches choose: each case plays
// a few rows of track 0 under both profiles and compares every tick's frequency (whole Hz),
// volume (0..64), panning and sample position, as the tick trace shows them.
#include "music/playback_profile.h"

#include "music/effect_types.h"
#include "music/mixer.h"
#include "music/playback.h"
#include "music/sequencer.h"
#include "music/tick_trace.h"
#include "xm_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

using namespace kelpplay;

namespace {

Player& player = testPlayer();

constexpr int32_t framesPerTick = 882; // BPM 125

// "frequency volume panning position" of track 0 at each of the first `ticks` ticks; "-"
// for a tick where the track's voice plays nothing.
std::vector<std::string> ticksOf(const XmSong& song, const PlaybackProfile& profile, size_t ticks)
{
    Module* module = loadSong(song);
    ModuleGuard guard{module};
    std::vector<std::string> seen;
    if (!module)
        return seen;
    module->profile = profile;
    observeTicks(
        player, module, static_cast<int64_t>(ticks) * framesPerTick,
        [](const Player& played, int32_t, void* context) {
            TrackView view;
            char line[80] = "-";
            if (viewTrack(played, 0, &view))
                std::snprintf(line, sizeof line, "%.0f %.4g %d %d", view.frequency, view.volume, view.panning,
                              view.position);
            static_cast<std::vector<std::string>*>(context)->push_back(line);
        },
        &seen);
    return seen;
}

TEST(PlaybackProfile, NamesFindTheirProfiles)
{
    EXPECT_EQ(findPlaybackProfile("show"), &showProfile);
    EXPECT_EQ(findPlaybackProfile("ft2"), &ft2Profile);
    EXPECT_EQ(findPlaybackProfile("FT2"), nullptr);
    EXPECT_EQ(findPlaybackProfile(nullptr), nullptr);
}

// The show's profile is the zero-filled record a loaded module starts with.
TEST(PlaybackProfile, TheShowsProfileSetsNoSwitch)
{
    PlaybackProfile zero{};
    zero.name = showProfile.name;
    EXPECT_EQ(std::memcmp(&zero, &showProfile, sizeof zero), 0);
}

struct ProfileCase {
    const char* name;
    std::vector<XmCell> rows; // track 0 of rows 0, 1, ...
    std::vector<std::string> ft2;
    std::vector<std::string> show; // empty: the same as under ft2
    std::function<void(XmSong&)> setUp = nullptr;
};

void PrintTo(const ProfileCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProfileTicks : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(ProfileTicks, EveryTickUnderBothProfiles)
{
    const ProfileCase& c = GetParam();
    XmSong song = basicSong(1, 12000);
    song.defaultSpeed = 3;
    for (size_t r = 0; r < c.rows.size(); ++r)
        song.patterns[0].at(static_cast<int>(r), 0) = c.rows[r];
    if (c.setUp)
        c.setUp(song);
    EXPECT_EQ(ticksOf(song, ft2Profile, c.ft2.size()), c.ft2) << "ft2";
    const std::vector<std::string>& show = c.show.empty() ? c.ft2 : c.show;
    EXPECT_EQ(ticksOf(song, showProfile, show.size()), show) << "show";
}

constexpr uint8_t keyOff = 97;

void fadeout(XmSong& song)
{
    song.instruments[0].fadeout = 0x400;
}

void onePointEnvelope(XmSong& song)
{
    song.instruments[0].volumeEnvelope = {{{0, 32}}, -1, 0, 0, 0, 1};
    fadeout(song);
}

void amiga(XmSong& song)
{
    song.flags = 0;
}

void sixtyBelow(XmSong& song)
{
    song.instruments[0].samples[0].relativeNote = -60;
}

void loopedSample(XmSong& song)
{
    XmSample& sample = song.instruments[0].samples[0];
    sample.loop = XmLoop::forward;
    sample.loopLength = static_cast<uint32_t>(sample.pcm.size());
}

void thirtyAboveLooped(XmSong& song)
{
    loopedSample(song);
    song.instruments[0].samples[0].relativeNote = 30;
}

void twoBelow(XmSong& song)
{
    song.instruments[0].samples[0].relativeNote = -2;
}

void fallingEnvelope(XmSong& song)
{
    song.instruments[0].volumeEnvelope = {{{0, 64}, {10, 0}}, -1, 0, 0, 0, 1};
}

// Instrument 2: its sample an octave up, at volume 32 and panning 32.
void secondInstrument(XmSong& song)
{
    XmInstrument second = song.instruments[0];
    second.samples[0].relativeNote = 12;
    second.samples[0].volume = 32;
    second.samples[0].panning = 32;
    song.instruments.push_back(second);
}

// Loops between points 1 and 2 while the key is held; the sustain point is the loop's end.
void loopEndsAtSustain(XmSong& song)
{
    song.instruments[0].volumeEnvelope = {{{0, 64}, {2, 32}, {4, 64}, {6, 0}}, -1, 2, 1, 2, 7};
}

// Falls by 8 a tick to the sustain point at 32 (tick 4), then to 0 at tick 8; fades out.
void sustainedEnvelope(XmSong& song)
{
    song.instruments[0].volumeEnvelope = {{{0, 64}, {4, 32}, {8, 0}}, -1, 1, 0, 0, 3};
    fadeout(song);
}

constexpr uint8_t delay(uint8_t ticks)
{
    return static_cast<uint8_t>(ExtendedNoteDelay << 4 | ticks);
}

// Loops between points 1 (tick 2, 32) and 2 (tick 4, 64); then falls to 0 at tick 8.
void loopingEnvelope(XmSong& song)
{
    song.instruments[0].volumeEnvelope = {{{0, 64}, {2, 32}, {4, 64}, {8, 0}}, -1, 0, 1, 2, 5};
}

// A panning envelope from the left (tick 0) to the right (tick 8), and a volume envelope held at
// 64 with (sustain) or without a sustain point.
void panningSweep(XmSong& song, uint8_t volumeType)
{
    song.instruments[0].volumeEnvelope = {{{0, 64}, {8, 64}}, -1, 1, 0, 0, volumeType};
    song.instruments[0].panningEnvelope = {{{0, 0}, {8, 64}}, -1, 0, 0, 0, 1};
}

// An automatic vibrato of 8/256 semitone (sweeping in over 4 ticks) a quarter cycle a tick,
// under a volume envelope held at 64 until the key is released.
void sweptAutoVibrato(XmSong& song)
{
    XmInstrument& instrument = song.instruments[0];
    instrument.vibratoSweep = 4;
    instrument.vibratoDepth = 8;
    instrument.vibratoRate = 64;
    instrument.volumeEnvelope = {{{0, 64}, {8, 64}}, -1, 0, 0, 0, 3};
}

void finetuneMinusOne(XmSong& song)
{
    song.instruments[0].samples[0].finetune = -1;
}

// Speed 3; C-4 (8363 Hz) on a 12000-sample ramp at volume 64, panning 128.
// clang-format off
const ProfileCase profileCases[] = {
    // Without a volume envelope a key-off mutes the note, which fades from then on, a 32nd a
    // tick here: a later volume brings it back fading; the show's player cuts the envelope value
    // for good.
    {"KeyOffWithoutEnvelope", {{49, 1, 0, 0, 0}, {keyOff, 0, 0, 0, 0}, {0, 0, 0x50, 0, 0}},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "8363 0 128 501", "8363 0 128 669", "8363 0 128 836",
      "8363 56 128 1003", "8363 54 128 1170", "8363 52 128 1338"},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "8363 0 128 501", "8363 0 128 669", "8363 0 128 836",
      "8363 0 128 1003", "8363 0 128 1170", "8363 0 128 1338"}, fadeout},
    // A one-point envelope holds its value and fades after a key-off; the show's player has it off.
    {"OnePointEnvelope", {{49, 1, 0, 0, 0}, {keyOff, 0, 0, 0, 0}},
     {"8363 32 128 0", "8363 32 128 167", "8363 32 128 334",
      "8363 31 128 501", "8363 30 128 669", "8363 29 128 836",
      "8363 28 128 1003", "8363 27 128 1170", "8363 26 128 1338"},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "8363 0 128 501", "8363 0 128 669", "8363 0 128 836",
      "8363 0 128 1003", "8363 0 128 1170", "8363 0 128 1338"}, onePointEnvelope},
    // Speed 3: FT2 counts the arpeggio's steps back from the row's end: 0, y, x.
    {"ArpeggioOrder", {{49, 1, 0, EffectArpeggio, 0x47}},
     {"8363 64 128 0", "12530 64 128 167", "10536 64 128 417",
      "8363 64 128 628", "8363 64 128 795", "8363 64 128 963",
      "8363 64 128 1130", "8363 64 128 1297", "8363 64 128 1464"},
     {"8363 64 128 0", "10536 64 128 167", "12530 64 128 377",
      "8363 64 128 628", "8363 64 128 795", "8363 64 128 963",
      "8363 64 128 1130", "8363 64 128 1297", "8363 64 128 1464"}},
    // Speed 19: 18 and 17 ticks before the row's end FT2 plays y, 16 before the note, then the
    // order counted back from the end (15: note, 14: y, 13: x, ...).
    {"ArpeggioPastSixteenTicks", {{49, 1, 0, EffectArpeggio, 0x47}},
     {"8363 64 128 0", "12530 64 128 167", "12530 64 128 417", "8363 64 128 668",
      "8363 64 128 835", "12530 64 128 1002", "10536 64 128 1253", "8363 64 128 1464"},
     {"8363 64 128 0", "10536 64 128 167", "12530 64 128 377", "8363 64 128 628",
      "10536 64 128 795", "12530 64 128 1006", "8363 64 128 1257", "10536 64 128 1424"},
     [](XmSong& song) { song.defaultSpeed = 19; }},
    {"KeyOffAtItsParameterTick", {{49, 1, 0, 0, 0}, {0, 0, 0, EffectKeyOff, 2}},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "8363 64 128 501", "8363 64 128 669", "8363 0 128 836",
      "8363 0 128 1003", "8363 0 128 1170", "8363 0 128 1338"},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "8363 0 128 501", "8363 0 128 669", "8363 0 128 836",
      "8363 0 128 1003", "8363 0 128 1170", "8363 0 128 1338"}},
    {"VolumeColumnSlideNotAtTickZero", {{49, 1, 0x30, 0, 0}, {0, 0, 0x62, 0, 0}},
     {"8363 32 128 0", "8363 32 128 167", "8363 32 128 334",
      "8363 32 128 501", "8363 30 128 669", "8363 28 128 836",
      "8363 28 128 1003", "8363 28 128 1170", "8363 28 128 1338"},
     {"8363 32 128 0", "8363 32 128 167", "8363 32 128 334",
      "8363 30 128 501", "8363 28 128 669", "8363 26 128 836",
      "8363 26 128 1003", "8363 26 128 1170", "8363 26 128 1338"}},
    {"VolumeColumnPanningSlideNotAtTickZero", {{49, 1, 0, 0, 0}, {0, 0, 0xE4, 0, 0}},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "8363 64 128 501", "8363 64 132 669", "8363 64 136 836",
      "8363 64 136 1003", "8363 64 136 1170", "8363 64 136 1338"},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "8363 64 132 501", "8363 64 136 669", "8363 64 140 836",
      "8363 64 140 1003", "8363 64 140 1170", "8363 64 140 1338"}},
    // The volume column's panning slide left by 0 goes hard left at the later ticks, before P
    // moves it on; its slides stop at 0.
    {"VolumeColumnPanningSlides",
     {{49, 1, 0xD0, 0, 0}, {0, 0, 0xD0, EffectPanningSlide, 0x50}, {0, 0, 0xD7, 0, 0}, {0, 0, 0xE4, 0, 0}},
     {"8363 64 128 0", "8363 64 0 167", "8363 64 0 334",
      "8363 64 0 501", "8363 64 5 669", "8363 64 5 836",
      "8363 64 5 1003", "8363 64 0 1170", "8363 64 0 1338",
      "8363 64 0 1505", "8363 64 4 1672", "8363 64 8 1839"},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "8363 64 128 501", "8363 64 133 669", "8363 64 138 836",
      "8363 64 131 1003", "8363 64 124 1170", "8363 64 117 1338",
      "8363 64 121 1505", "8363 64 125 1672", "8363 64 129 1839"}},
    // Volume-column tone portamento with a note slides there, a semitone a tick.
    {"VolumeColumnPortamentoSlides", {{49, 1, 0, 0, 0}, {61, 0, 0xF1, 0, 0}},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "8363 64 128 501", "8860 64 128 669", "9387 64 128 846",
      "9387 64 128 1033", "9387 64 128 1221", "9387 64 128 1409"},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "16726 64 128 501", "16726 64 128 836", "16726 64 128 1170",
      "16726 64 128 1505", "16726 64 128 1839", "16726 64 128 2174"}},
    {"SetVolumeClampsAt64", {{49, 1, 0, EffectSetVolume, 0x80}},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "8363 64 128 501", "8363 64 128 669", "8363 64 128 836",
      "8363 64 128 1003", "8363 64 128 1170", "8363 64 128 1338"},
     {"8363 128 128 0", "8363 128 128 167", "8363 128 128 334",
      "8363 128 128 501", "8363 128 128 669", "8363 128 128 836",
      "8363 128 128 1003", "8363 128 128 1170", "8363 128 128 1338"}},
    {"AmigaC4", {{49, 1, 0, 0, 0}},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "8363 64 128 501", "8363 64 128 669", "8363 64 128 836",
      "8363 64 128 1003", "8363 64 128 1170", "8363 64 128 1338"},
     {"8362 64 128 0", "8362 64 128 167", "8362 64 128 334",
      "8362 64 128 501", "8362 64 128 668", "8362 64 128 836",
      "8362 64 128 1003", "8362 64 128 1170", "8362 64 128 1337"}, amiga},
    // C-5 sixty semitones down is C-0; C-4 would be below the table: FT2 ignores that note.
    {"NoteTransposedOutOfRange", {{61, 1, 0, 0, 0}, {49, 0, 0, 0, 0}},
     {"522 64 128 0", "522 64 128 10", "522 64 128 20",
      "522 64 128 31", "522 64 128 41", "522 64 128 52",
      "522 64 128 62", "522 64 128 73", "522 64 128 83"},
     {"522 64 128 0", "522 64 128 10", "522 64 128 20",
      "11289599 64 128 0", "-", "-",
      "-", "-", "-"}, sixtyBelow},
    // Thirty semitones up, E-7 plays A#9, the top of the range; F-7 would be B-9: FT2 ignores it.
    {"NoteTransposedToTheTop", {{89, 1, 0, 0, 0}, {90, 0, 0, 0, 0}},
     {"476837 64 128 0", "476837 64 128 9536", "476837 64 128 7073",
      "476837 64 128 4610", "476837 64 128 2146", "476837 64 128 11683"},
     {"476837 64 128 0", "476837 64 128 9536", "476837 64 128 7073",
      "505191 64 128 0", "505191 64 128 10103", "505191 64 128 8207"}, thirtyAboveLooped},
    // Two semitones down, C#0 lies a semitone below C-0: FT2 plays the track's pitch (C-0, from
    // D-0) again from the start; C-0 lies further below and is ignored.
    {"NoteJustBelowTheRange", {{3, 1, 0, 0, 0}, {2, 0, 0, 0, 0}, {1, 0, 0, 0, 0}},
     {"522 64 128 0", "522 64 128 10", "522 64 128 20",
      "522 64 128 0", "522 64 128 10", "522 64 128 20",
      "522 64 128 31", "522 64 128 41", "522 64 128 52"},
     {"522 64 128 0", "522 64 128 10", "522 64 128 20",
      "11289599 64 128 0", "-", "-",
      "11289599 64 128 0", "-", "-"}, twoBelow},
    {"NoteBesideK00", {{49, 1, 0, 0, 0}, {61, 0, 0, EffectKeyOff, 0}},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "8363 0 128 501", "8363 0 128 669", "8363 0 128 836",
      "8363 0 128 1003", "8363 0 128 1170", "8363 0 128 1338"},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "16726 0 128 0", "16726 0 128 334", "16726 0 128 669",
      "16726 0 128 1003", "16726 0 128 1338", "16726 0 128 1672"}},
    // A key-off mutes before the row's volume column or C sets the volume: the note plays on at
    // that volume, fading (the note beside K00 is not played). The show's player cuts it.
    {"KeyOffBesideAVolume",
     {{49, 1, 0, 0, 0}, {61, 0, 0x30, EffectKeyOff, 0}, {keyOff, 0, 0, EffectSetVolume, 0x20}},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "8363 31 128 501", "8363 30 128 669", "8363 29 128 836",
      "8363 28 128 1003", "8363 27 128 1170", "8363 26 128 1338"},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "16726 0 128 0", "16726 0 128 334", "16726 0 128 669",
      "16726 0 128 1003", "16726 0 128 1338", "16726 0 128 1672"}, fadeout},
    // An instrument number beside a key-off gives the note its sample's volume, fading; a second
    // one does not start the fade-out again.
    {"KeyOffBesideAnInstrument", {{49, 1, 0x20, 0, 0}, {keyOff, 1, 0, 0, 0}, {keyOff, 1, 0, 0, 0}},
     {"8363 16 128 0", "8363 16 128 167", "8363 16 128 334",
      "8363 62 128 501", "8363 60 128 669", "8363 58 128 836",
      "8363 56 128 1003", "8363 54 128 1170", "8363 52 128 1338"},
     {"8363 16 128 0", "8363 16 128 167", "8363 16 128 334",
      "8363 0 128 501", "8363 0 128 669", "8363 0 128 836",
      "8363 0 128 1003", "8363 0 128 1170", "8363 0 128 1338"}, fadeout},
    // Delayed, the key-off beside an instrument number leaves the note at its sample's volume,
    // unfaded.
    {"DelayedKeyOffBesideAnInstrument", {{49, 1, 0x20, 0, 0}, {keyOff, 1, 0, EffectExtended, delay(1)}},
     {"8363 16 128 0", "8363 16 128 167", "8363 16 128 334",
      "8363 16 128 501", "8363 64 128 669", "8363 64 128 836",
      "8363 64 128 1003", "8363 64 128 1170", "8363 64 128 1338"},
     {"8363 16 128 0", "8363 16 128 167", "8363 16 128 334",
      "8363 16 128 501", "8363 0 128 669", "8363 0 128 836",
      "8363 0 128 1003", "8363 0 128 1170", "8363 0 128 1338"}, fadeout},
    // K00 beside the volume column's tone portamento does nothing: the note is the slide's target.
    {"K00BesideVolumeColumnPortamento", {{49, 1, 0, 0, 0}, {61, 0, 0xF1, EffectKeyOff, 0}},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "8363 64 128 501", "8860 64 128 669", "9387 64 128 846"},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "16726 0 128 501", "16726 0 128 836", "16726 0 128 1170"}, fadeout},
    // Instrument 5 does not exist.
    {"LostInstrumentAlone", {{49, 1, 0, 0, 0}, {0, 5, 0, 0, 0}},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "8363 64 128 501", "8363 64 128 669", "8363 64 128 836",
      "8363 64 128 1003", "8363 64 128 1170", "8363 64 128 1338"},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "8363 0 0 501", "8363 0 0 669", "8363 0 0 836",
      "8363 0 0 1003", "8363 0 0 1170", "8363 0 0 1338"}},
    {"KeyOffBesideInstrument", {{49, 1, 0, 0, 0}, {keyOff, 1, 0, 0, 0}},
     {"8363 64 128 0", "8363 57 128 167", "8363 51 128 334",
      "8363 44 128 501", "8363 38 128 669", "8363 32 128 836",
      "8363 25 128 1003", "8363 19 128 1170", "8363 12 128 1338"},
     {"8363 64 128 0", "8363 57 128 167", "8363 51 128 334",
      "8363 64 128 501", "8363 57 128 669", "8363 51 128 836",
      "8363 44 128 1003", "8363 38 128 1170", "8363 32 128 1338"}, fallingEnvelope},
    {"ReleasedSustainAtTheLoopsEnd", {{49, 1, 0, 0, 0}, {keyOff, 0, 0, 0, 0}},
     {"8363 64 128 0", "8363 48 128 167", "8363 32 128 334",
      "8363 48 128 501", "8363 64 128 669", "8363 32 128 836",
      "8363 0 128 1003", "8363 0 128 1170", "8363 0 128 1338",
      "8363 0 128 1505", "8363 0 128 1672", "8363 0 128 1839"},
     {"8363 64 128 0", "8363 48 128 167", "8363 32 128 334",
      "8363 48 128 501", "8363 32 128 669", "8363 48 128 836",
      "8363 32 128 1003", "8363 48 128 1170", "8363 32 128 1338",
      "8363 48 128 1505", "8363 32 128 1672", "8363 48 128 1839"}, loopEndsAtSustain},
    // Instrument 2 alone: the playing sample's volume and panning again; its own sample at the next note.
    {"InstrumentAlone", {{49, 1, 0x20, 0, 0}, {0, 2, 0, 0, 0}, {49, 0, 0, 0, 0}},
     {"8363 16 128 0", "8363 16 128 167", "8363 16 128 334",
      "8363 64 128 501", "8363 64 128 669", "8363 64 128 836",
      "16726 64 128 0", "16726 64 128 334", "16726 64 128 669"},
     {"8363 16 128 0", "8363 16 128 167", "8363 16 128 334",
      "8363 32 32 501", "8363 32 32 669", "8363 32 32 836",
      "16726 32 32 0", "16726 32 32 334", "16726 32 32 669"}, secondInstrument},
    // A key-off delayed to tick 1 releases the key and starts the envelope over at once: held
    // at the sustain point again, nothing fades.
    {"DelayedKeyOffRestartsTheEnvelope", {{49, 1, 0, 0, 0}, {keyOff, 0, 0, EffectExtended, delay(1)}},
     {"8363 64 128 0", "8363 56 128 167", "8363 48 128 334",
      "8363 40 128 501", "8363 64 128 669", "8363 56 128 836",
      "8363 48 128 1003", "8363 40 128 1170", "8363 32 128 1338",
      "8363 32 128 1505", "8363 32 128 1672", "8363 32 128 1839"}, {}, sustainedEnvelope},
    // Without a volume envelope the delayed key-off mutes (ft2) or cuts (show) the note.
    {"DelayedKeyOffWithoutEnvelope",
     {{49, 1, 0, 0, 0}, {keyOff, 0, 0, EffectExtended, delay(1)}, {0, 0, 0x50, 0, 0}},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "8363 64 128 501", "8363 0 128 669", "8363 0 128 836",
      "8363 64 128 1003", "8363 64 128 1170", "8363 64 128 1338",
      "8363 64 128 1505", "8363 64 128 1672", "8363 64 128 1839"},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "8363 64 128 501", "8363 0 128 669", "8363 0 128 836",
      "8363 0 128 1003", "8363 0 128 1170", "8363 0 128 1338",
      "8363 0 128 1505", "8363 0 128 1672", "8363 0 128 1839"}, fadeout},
    // The volume column's panning beside a delayed key-off is not heard.
    {"DelayedKeyOffKeepsThePanning", {{49, 1, 0, 0, 0}, {keyOff, 0, 0xC0, EffectExtended, delay(1)}},
     {"8363 64 128 0", "8363 56 128 167", "8363 48 128 334",
      "8363 40 128 501", "8363 64 128 669", "8363 56 128 836",
      "8363 48 128 1003", "8363 40 128 1170", "8363 32 128 1338",
      "8363 32 128 1505", "8363 32 128 1672", "8363 32 128 1839"}, {}, sustainedEnvelope},
    // A delayed note without an instrument number starts the envelope over, keeping the volume.
    {"DelayedNoteWithoutInstrument", {{49, 1, 0x30, 0, 0}, {61, 0, 0, EffectExtended, delay(1)}},
     {"8363 32 128 0", "8363 28 128 167", "8363 24 128 334",
      "8363 20 128 501", "16726 32 128 0", "16726 28 128 334",
      "16726 24 128 669", "16726 20 128 1003", "16726 16 128 1338",
      "16726 16 128 1672", "16726 16 128 2007", "16726 16 128 2341"}, {}, sustainedEnvelope},
    // Beside a note delay the volume column's slide acts at every later tick, the delay's
    // first; the fine slide not at all.
    {"VolumeColumnSlideBesideNoteDelay",
     {{49, 1, 0x30, 0, 0}, {61, 0, 0x62, EffectExtended, delay(2)}, {49, 0, 0x82, EffectExtended, delay(1)}},
     {"8363 32 128 0", "8363 32 128 167", "8363 32 128 334",
      "8363 32 128 501", "8363 30 128 669", "16726 28 128 0",
      "16726 28 128 334", "8363 28 128 0", "8363 28 128 167",
      "8363 28 128 334", "8363 28 128 501", "8363 28 128 669"}, {}},
    // Volume-column tone portamento beside a note delay: the delayed note starts at its own pitch.
    {"VolumeColumnPortamentoBesideNoteDelay",
     {{49, 1, 0, 0, 0}, {61, 0, 0xF2, EffectExtended, delay(1)}},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "8363 64 128 501", "16726 64 128 0", "16726 64 128 334",
      "16726 64 128 669", "16726 64 128 1003", "16726 64 128 1338",
      "16726 64 128 1672", "16726 64 128 2007", "16726 64 128 2341"}, {}},
    // Instrument 5 does not exist: its note is cut, at volume 0 and the centre's panning.
    {"LostInstrumentWithANote", {{49, 1, 0, 0, 0}, {61, 5, 0, 0, 0}, {49, 0, 0, 0, 0}},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "16726 0 128 0", "-", "-",
      "8363 0 128 0", "-", "-",
      "-", "-", "-"},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "16726 0 0 0", "-", "-",
      "8363 0 0 0", "-", "-",
      "-", "-", "-"}},
    // A tone portamento beside it still takes the note as its target.
    {"LostInstrumentWithAPortamento", {{49, 1, 0x30, 0, 0}, {61, 5, 0, EffectTonePortamento, 0x10}},
     {"8363 32 128 0", "8363 32 128 167", "8363 32 128 334",
      "8363 64 128 501", "8860 64 128 669", "9387 64 128 846",
      "9387 64 128 1033", "9387 64 128 1221", "9387 64 128 1409",
      "9387 64 128 1597", "9387 64 128 1784", "9387 64 128 1972"}, {}},
    // Beside 3 the volume column's Fx sets the speed (a semitone), and both slide every tick.
    {"VolumePortamentoBesideEffect3", {{49, 1, 0, 0, 0}, {61, 0, 0xF1, EffectTonePortamento, 0x08}},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "8363 64 128 501", "9387 64 128 669", "10536 64 128 856",
      "10536 64 128 1067", "10536 64 128 1278", "10536 64 128 1488",
      "10536 64 128 1699", "10536 64 128 1910", "10536 64 128 2121"},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "8363 64 128 501", "8860 64 128 669", "9387 64 128 846",
      "9387 64 128 1033", "9387 64 128 1221", "9387 64 128 1409",
      "9387 64 128 1597", "9387 64 128 1784", "9387 64 128 1972"}},
    // 9 is kept only where its note starts: not beside a tone portamento, not without a note.
    {"SampleOffsetBesideVolumePortamento",
     {{49, 1, 0, 0, 0}, {61, 0, 0xF1, EffectSampleOffset, 0x10}, {49, 0, 0, EffectSampleOffset, 0}},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "8363 64 128 501", "8860 64 128 669", "9387 64 128 846",
      "8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "8363 64 128 501", "8363 64 128 669", "8363 64 128 836"},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "16726 64 128 501", "16726 64 128 836", "16726 64 128 1170",
      "8363 64 128 4096", "8363 64 128 4263", "8363 64 128 4430",
      "8363 64 128 4597", "8363 64 128 4765", "8363 64 128 4932"}},
    {"SampleOffsetWithoutANote",
     {{49, 1, 0, 0, 0}, {0, 0, 0, EffectSampleOffset, 0x10}, {49, 0, 0, EffectSampleOffset, 0}},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "8363 64 128 501", "8363 64 128 669", "8363 64 128 836",
      "8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "8363 64 128 501", "8363 64 128 669", "8363 64 128 836"}, {}},
    // Tremor ending in its silent phase leaves the note silent until a volume is set.
    {"TremorSilenceLastsUntilAVolume",
     {{49, 1, 0, EffectTremor, 0x01}, {0, 0, 0, 0, 0}, {0, 0, 0x40, 0, 0}},
     {"8363 64 128 0", "8363 64 128 167", "8363 0 128 334",
      "8363 0 128 501", "8363 0 128 669", "8363 0 128 836",
      "8363 48 128 1003", "8363 48 128 1170", "8363 48 128 1338"}, {}},
    // An instrument number gives the volume back and starts tremor's count again.
    {"TremorAndAnInstrumentNumber",
     {{49, 1, 0, EffectTremor, 0x01}, {0, 1, 0, EffectTremor, 0x01}, {0, 0, 0, 0, 0}},
     {"8363 64 128 0", "8363 64 128 167", "8363 0 128 334",
      "8363 64 128 501", "8363 64 128 669", "8363 0 128 836",
      "8363 0 128 1003", "8363 0 128 1170", "8363 0 128 1338"}, {}},
    // R counts the row's first tick too, from the instrument number that started its count:
    // R02 beside the note retriggers at ticks 1, 3, 5, ...; a volume column beside it keeps the
    // first tick out of the count.
    {"RetriggerCountsTheRowsFirstTick",
     {{49, 1, 0, EffectMultiRetrigger, 0x02}, {0, 0, 0, EffectMultiRetrigger, 0x02},
      {0, 0, 0x50, EffectMultiRetrigger, 0x02}},
     {"8363 64 128 0", "8363 64 128 0", "8363 64 128 167",
      "8363 64 128 0", "8363 64 128 167", "8363 64 128 0",
      "8363 64 128 167", "8363 64 128 334", "8363 64 128 0"},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 0",
      "8363 64 128 167", "8363 64 128 0", "8363 64 128 167",
      "8363 64 128 0", "8363 64 128 167", "8363 64 128 0"}},
    // A volume column whose command leaves 0 behind (C0, a volume of 0) lets the first tick count;
    // a volume of 16 does not.
    {"RetriggerBesideVolumeColumnZero",
     {{49, 1, 0, EffectMultiRetrigger, 0x03}, {0, 0, 0xC0, EffectMultiRetrigger, 0x03},
      {0, 0, 0x10, EffectMultiRetrigger, 0x03}, {0, 0, 0x20, EffectMultiRetrigger, 0x03}},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 0",
      "8363 64 0 167", "8363 64 0 334", "8363 64 0 0",
      "8363 0 0 167", "8363 0 0 334", "8363 0 0 0",
      "8363 16 0 167", "8363 16 0 334", "8363 16 0 501"},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "8363 64 0 0", "8363 64 0 167", "8363 64 0 334",
      "8363 0 0 0", "8363 0 0 167", "8363 0 0 334",
      "8363 16 0 0", "8363 16 0 167", "8363 16 0 334"}},
    // The pitch the volume column's vibrato left stays over the next row; after the effect
    // column's vibrato the next row sets it back.
    {"VolumeColumnVibratoLeavesThePitch",
     {{49, 1, 0xA8, 0, 0}, {0, 0, 0xB8, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, EffectVibrato, 0}, {0, 0, 0, 0, 0}},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "8363 64 128 501", "8363 64 128 669", "8037 64 128 836",
      "8037 64 128 997", "8037 64 128 1157", "8037 64 128 1318",
      "7922 64 128 1479", "7922 64 128 1637", "8037 64 128 1796",
      "8363 64 128 1956", "8363 64 128 2124", "8363 64 128 2291"},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "8363 64 128 501", "8363 64 128 669", "8037 64 128 836",
      "8363 64 128 997", "8363 64 128 1164", "8363 64 128 1331",
      "7922 64 128 1498", "7922 64 128 1657", "8037 64 128 1815",
      "8363 64 128 1976", "8363 64 128 2143", "8363 64 128 2310"}},
    // 4xy beside the volume column's vibrato plays its own depth (8, not 4); the phase advances twice a tick.
    {"VibratoBesideVolumeColumnVibrato", {{49, 1, 0xB4, EffectVibrato, 0x88}},
     {"8363 64 128 0", "8037 64 128 167", "8037 64 128 327"},
     {"8363 64 128 0", "8213 64 128 167", "8213 64 128 331"}},
    // E90 without a note plays the last note again at once, at the volume it had.
    {"RetriggerAtTheRowsStart", {{49, 1, 0x30, 0, 0}, {0, 0, 0, EffectExtended, 0x90}},
     {"8363 32 128 0", "8363 32 128 167", "8363 32 128 334",
      "8363 32 128 0", "8363 32 128 167", "8363 32 128 334",
      "8363 32 128 501", "8363 32 128 669", "8363 32 128 836"}, {}},
    // L past the loop's end: the envelope goes on to its end and loops no more.
    {"EnvelopePositionPastTheLoop", {{49, 1, 0, EffectEnvelopePosition, 5}},
     {"8363 48 128 0", "8363 32 128 167", "8363 16 128 334",
      "8363 0 128 501", "8363 0 128 669", "8363 0 128 836",
      "8363 0 128 1003", "8363 0 128 1170", "8363 0 128 1338"}, {}, loopingEnvelope},
    // L moves the panning envelope only where the volume envelope has a sustain point.
    {"EnvelopePositionAndThePanningEnvelope", {{49, 1, 0, 0, 0}, {0, 0, 0, EffectEnvelopePosition, 6}},
     {"8363 64 0 0", "8363 64 32 167", "8363 64 64 334",
      "8363 64 96 501", "8363 64 128 669", "8363 64 160 836",
      "8363 64 192 1003", "8363 64 224 1170", "8363 64 255 1338"}, {}, [](XmSong& song) { panningSweep(song, 1); }},
    {"EnvelopePositionMovesThePanningBesideASustain", {{49, 1, 0, 0, 0}, {0, 0, 0, EffectEnvelopePosition, 6}},
     {"8363 64 0 0", "8363 64 32 167", "8363 64 64 334",
      "8363 64 192 501", "8363 64 224 669", "8363 64 255 836",
      "8363 64 255 1003", "8363 64 255 1170", "8363 64 255 1338"}, {}, [](XmSong& song) { panningSweep(song, 3); }},
    // Finetune -1 tunes a sixteenth of a semitone down: its lowest 3 bits round toward the
    // lower pitch.
    {"FinetuneInEighths", {{49, 1, 0, 0, 0}},
     {"8332 64 128 0", "8332 64 128 166", "8332 64 128 333"},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334"}, finetuneMinusOne},
    // D-4 is reached at tick 1, 2 takes the pitch two semitones down, and 3 without a note
    // comes back to D-4 at once: a slide that reached its target slides down from then on.
    {"PortamentoDownAfterItsTarget",
     {{49, 1, 0, 0, 0}, {51, 0, 0, EffectTonePortamento, 0x20}, {0, 0, 0, EffectPortamentoDown, 0x10},
      {0, 0, 0, EffectTonePortamento, 0x04}},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "8363 64 128 501", "9387 64 128 669", "9387 64 128 856",
      "9387 64 128 1044", "8860 64 128 1232", "8363 64 128 1409",
      "8363 64 128 1576", "9387 64 128 1743", "9387 64 128 1931"},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "8363 64 128 501", "9387 64 128 669", "9387 64 128 856",
      "9387 64 128 1044", "8860 64 128 1232", "8363 64 128 1409",
      "8363 64 128 1576", "8484 64 128 1743", "8608 64 128 1913"}},
    // A portamento to the note that plays has no direction: a later 3 without a note leaves
    // the pitch that 2 moved away where it is.
    {"PortamentoToItsOwnNoteStaysStill",
     {{49, 1, 0, 0, 0}, {49, 0, 0, EffectTonePortamento, 0x10}, {0, 0, 0, EffectPortamentoDown, 0x10},
      {0, 0, 0, EffectTonePortamento, 0x04}},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "8363 64 128 501", "8363 64 128 669", "8363 64 128 836",
      "8363 64 128 1003", "7893 64 128 1170", "7450 64 128 1328",
      "7450 64 128 1477", "7450 64 128 1626", "7450 64 128 1775"},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "8363 64 128 501", "8363 64 128 669", "8363 64 128 836",
      "8363 64 128 1003", "7893 64 128 1170", "7450 64 128 1328",
      "7450 64 128 1477", "7558 64 128 1626", "7668 64 128 1777"}},
    // Periods of 16 bits: sliding down 2FF past the lowest octaves comes back at 2.2 MHz after
    // 10 steps; the show's player stops at 100 Hz.
    {"PortamentoDownWrapsAround",
     {{49, 1, 0, EffectPortamentoDown, 0xFF}, {0, 0, 0, EffectPortamentoDown, 0xFF},
      {0, 0, 0, EffectPortamentoDown, 0xFF}, {0, 0, 0, EffectPortamentoDown, 0xFF},
      {0, 0, 0, EffectPortamentoDown, 0xFF}},
     {"8363 64 128 0", "3330 64 128 167", "1326 64 128 233",
      "1326 64 128 260", "528 64 128 286", "210 64 128 297",
      "210 64 128 301", "0 64 128 305", "0 64 128 305",
      "0 64 128 305", "0 64 128 305", "0 64 128 305",
      "0 64 128 305", "0 64 128 305", "2219630 64 128 305"},
     {"8363 64 128 0", "3330 64 128 167", "1326 64 128 233",
      "1326 64 128 260", "528 64 128 286", "210 64 128 297",
      "210 64 128 301", "100 64 128 305", "100 64 128 307",
      "100 64 128 309", "100 64 128 311", "100 64 128 313",
      "100 64 128 315", "100 64 128 317", "100 64 128 319"}, loopedSample},
    // Sliding up 1FF stops at period 1, 0.86 semitone above the show's period 56.
    {"PortamentoUpStopsAtPeriodOne",
     {{49, 1, 0, EffectPortamentoUp, 0xFF}, {0, 0, 0, EffectPortamentoUp, 0xFF}, {0, 0, 0, EffectPortamentoUp, 0xFF}},
     {"8363 64 128 0", "20997 64 128 167", "52719 64 128 587",
      "52719 64 128 1641", "132366 64 128 2695", "332341 64 128 5343",
      "332341 64 128 11990", "534749 64 128 6636", "534749 64 128 5331"},
     {"8363 64 128 0", "20997 64 128 167", "52719 64 128 587",
      "52719 64 128 1641", "132366 64 128 2695", "332341 64 128 5343",
      "332341 64 128 11990", "508852 64 128 6636", "508852 64 128 4813"}, loopedSample},
    // Glissando heard in semitones: a period exactly halfway between two notes (after each odd
    // half-semitone step) plays the lower note, where the show's player plays the higher.
    {"GlissandoHalfwayRoundsDown",
     {{49, 1, 0, EffectExtended, 0x31}, {51, 0, 0, EffectTonePortamento, 0x08}, {0, 0, 0, EffectTonePortamento, 0}},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "8363 64 128 501", "8363 64 128 669", "8860 64 128 836",
      "8860 64 128 1013", "8860 64 128 1190", "9387 64 128 1367"},
     {"8363 64 128 0", "8363 64 128 167", "8363 64 128 334",
      "8363 64 128 501", "8860 64 128 669", "8860 64 128 846",
      "8860 64 128 1023", "9387 64 128 1200", "9387 64 128 1388"}},
    // A tone portamento's note is tuned as the playing note (E5F's 112), not by its sample (0),
    // through a lone instrument number: C-4 with E5F is already its target.
    {"PortamentoKeepsTheFinetune",
     {{49, 1, 0, EffectExtended, 0x5F}, {0, 1, 0, 0, 0}, {49, 0, 0, EffectTonePortamento, 0x10}},
     {"8796 64 128 0", "8796 64 128 175", "8796 64 128 351",
      "8796 64 128 527", "8796 64 128 703", "8796 64 128 879",
      "8796 64 128 1055", "8796 64 128 1231", "8796 64 128 1407"},
     {"8796 64 128 0", "8796 64 128 175", "8796 64 128 351",
      "8796 64 128 527", "8796 64 128 703", "8796 64 128 879",
      "8796 64 128 1055", "8363 64 128 1231", "8363 64 128 1398"}},
    // A tone portamento without a note slides on toward the target of the last one that had a
    // note (C-4), not toward the note playing (D-4).
    {"PortamentoTargetOnlyFromANote",
     {{51, 1, 0, 0, 0}, {49, 0, 0, EffectTonePortamento, 0x20}, {51, 0, 0, 0, 0},
      {0, 0, 0, EffectTonePortamento, 0x10}},
     {"9387 64 128 0", "9387 64 128 187", "9387 64 128 375",
      "9387 64 128 563", "8363 64 128 750", "8363 64 128 918",
      "9387 64 128 0", "9387 64 128 187", "9387 64 128 375",
      "9387 64 128 563", "8860 64 128 750", "8363 64 128 928"},
     {"9387 64 128 0", "9387 64 128 187", "9387 64 128 375",
      "9387 64 128 563", "8363 64 128 750", "8363 64 128 918",
      "9387 64 128 0", "9387 64 128 187", "9387 64 128 375",
      "9387 64 128 563", "9387 64 128 750", "9387 64 128 938"}},
    // Instrument 2 beside a portamento: the slide keeps instrument 1's sample, volume and
    // panning; the next note plays instrument 2's sample (an octave up).
    {"PortamentoWithAnotherInstrument",
     {{49, 1, 0x20, 0, 0}, {51, 2, 0, EffectTonePortamento, 0x10}, {49, 0, 0, 0, 0}},
     {"8363 16 128 0", "8363 16 128 167", "8363 16 128 334",
      "8363 64 128 501", "8860 64 128 669", "9387 64 128 846",
      "16726 64 128 0", "16726 64 128 334", "16726 64 128 669"},
     {"8363 16 128 0", "8363 16 128 167", "8363 16 128 334",
      "8363 64 128 501", "8860 64 128 669", "9387 64 128 846",
      "8363 64 128 0", "8363 64 128 167", "8363 64 128 334"}, secondInstrument},
    // B-7 and a semitone up: the arpeggio stops at the table's top, B-7 with the highest finetune
    // step, a sixteenth of a semitone below C-8.
    {"ArpeggioStopsAtTheTopNote", {{96, 1, 0, EffectArpeggio, 0x11}},
     {"126297 64 128 0", "133325 64 128 2525", "133325 64 128 5192"},
     {"126297 64 128 0", "133808 64 128 2525", "133808 64 128 5202"}},
    // Slid 3/8 of a semitone above C-4, the arpeggio's octave up is C-5, a note of the table.
    {"ArpeggioFromTheNearestNote", {{49, 1, 0, EffectPortamentoUp, 0x03}, {0, 0, 0, EffectArpeggio, 0xC0}},
     {"8363 64 128 0", "8454 64 128 167", "8546 64 128 336",
      "8546 64 128 507", "8546 64 128 678", "16726 64 128 849"},
     {"8363 64 128 0", "8454 64 128 167", "8546 64 128 336",
      "8546 64 128 507", "17092 64 128 678", "8546 64 128 1020"}},
    // A key-off halfway through the automatic vibrato's sweep leaves it at the depth of one step.
    {"AutoVibratoCutShortByAKeyOff", {{49, 1, 0, 0, 0}, {keyOff, 0, 0, 0, 0}},
     {"8363 64 128 0", "8370 64 128 167", "8363 64 128 334",
      "8347 64 128 501", "8363 64 128 668", "8370 64 128 836",
      "8363 64 128 1003", "8347 64 128 1170", "8363 64 128 1337"}, {}, sweptAutoVibrato},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Profiles, ProfileTicks, ::testing::ValuesIn(profileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The gains of track 0's voice (as multiples of full scale) after the first tick of a C-4
// with the volume-column byte and panning given.
struct Gains {
    double left, right;
};

Gains gainsAfterFirstTick(const PlaybackProfile& profile, uint8_t volume, uint8_t panning)
{
    XmSong song = basicSong(1, 4000);
    song.patterns[0].at(0, 0) = {49, 1, volume, EffectSetPanning, panning};
    Module* module = loadSong(song);
    ModuleGuard guard{module};
    module->profile = profile;
    startOfflinePlayback(player, module);
    sequencerTick(player);
    const MixChannel& voice = *player.musicChannels[0].voice;
    const Gains gains{voice.leftVolume / player.voiceGainUnits, voice.rightVolume / player.voiceGainUnits};
    stopPlayback(player);
    return gains;
}

double decibels(double gain, double reference)
{
    return 20 * std::log10(gain / reference);
}

// The show's 128 volume steps silence volume 1 in the centre and play volume 2 at -36 dB
// against volume 64; fine voice volumes keep them at -36.1 and -30.1 dB.
TEST(PlaybackProfile, FineVoiceVolumesKeepQuietNotes)
{
    const double full = gainsAfterFirstTick(ft2Profile, 0x50, 128).left;
    EXPECT_NEAR(decibels(gainsAfterFirstTick(ft2Profile, 0x11, 128).left, full), -36.1, 0.1);
    EXPECT_NEAR(decibels(gainsAfterFirstTick(ft2Profile, 0x12, 128).right, full), -30.1, 0.1);
    EXPECT_EQ(player.voiceGainUnits, 255.0f); // the stop leaves the show's units to voices set by hand
    EXPECT_EQ(gainsAfterFirstTick(showProfile, 0x11, 128).left, 0.0);
    const double showFull = gainsAfterFirstTick(showProfile, 0x50, 128).left;
    EXPECT_NEAR(decibels(gainsAfterFirstTick(showProfile, 0x12, 128).left, showFull), -36.0, 0.1);
}

// Square-root law: the centre is 3 dB below a hard-panned voice on each side, and 255 leaves
// a sixteenth on the left; the show's linear law puts the centre 6 dB down.
TEST(PlaybackProfile, SquareRootPanLaw)
{
    const Gains left = gainsAfterFirstTick(ft2Profile, 0x50, 0);
    EXPECT_EQ(left.right, 0.0);
    EXPECT_NEAR(left.left, 0.5, 0.002);
    const Gains centre = gainsAfterFirstTick(ft2Profile, 0x50, 128);
    EXPECT_NEAR(decibels(centre.left, left.left), -3.01, 0.02);
    EXPECT_NEAR(decibels(centre.right, left.left), -3.01, 0.02);
    EXPECT_NEAR(gainsAfterFirstTick(ft2Profile, 0x50, 255).left, left.left / 16, 0.001);
    const Gains showLeft = gainsAfterFirstTick(showProfile, 0x50, 0);
    EXPECT_NEAR(decibels(gainsAfterFirstTick(showProfile, 0x50, 128).left, showLeft.left), -6.0, 0.1);
}

// The frames a C-4 on a sample of constant level takes to reach its full level.
int32_t framesToFullLevel(const PlaybackProfile& profile)
{
    XmSong song = basicSong(1, 0);
    XmSample& sample = song.instruments[0].samples[0];
    sample.pcm.assign(64, 100);
    sample.loop = XmLoop::forward;
    sample.loopLength = 64;
    song.patterns[0].at(0, 0) = {49, 1, 0, 0, 0};
    Module* module = loadSong(song);
    ModuleGuard guard{module};
    module->profile = profile;
    startOfflinePlayback(player, module);
    const int16_t* frames = renderNextBlock(player);
    int32_t frame = 0;
    while (frame + 1 < player.blockFrames && frames[2 * frame] != frames[2 * (frame + 1)])
        ++frame;
    stopPlayback(player);
    return frame;
}

// FT2 ramps a voice's volume over 5 ms (220 frames at 44.1 kHz), the show's player over 128 frames.
TEST(PlaybackProfile, VolumeRampLength)
{
    EXPECT_EQ(framesToFullLevel(ft2Profile), 220);
    EXPECT_EQ(framesToFullLevel(showProfile), 128);
    EXPECT_EQ(player.rampLength, 128); // the stop leaves the show's ramp to voices set by hand
}

// Two orders of 2 rows, restart position 1; D00 on order 1's first row.
std::vector<int32_t> ordersWithBreakInLastOrder(const PlaybackProfile& profile)
{
    XmSong song = basicSong(1, 4000);
    song.defaultSpeed = 1;
    song.orders = {0, 1};
    song.restartPosition = 1;
    song.patterns = {makeXmPattern(2, 1), makeXmPattern(2, 1)};
    song.patterns[1].at(0, 0) = {0, 0, 0, EffectPatternBreak, 0};
    Module* module = loadSong(song);
    ModuleGuard guard{module};
    module->profile = profile;
    startOfflinePlayback(player, module);
    std::vector<int32_t> orders;
    for (int row = 0; row < 5; ++row) {
        sequencerTick(player);
        orders.push_back(module->order);
    }
    stopPlayback(player);
    return orders;
}

// Order 0 loops its rows 2 and 3 once; order 1 has 2 rows. "order:row" of the first 9 rows.
std::vector<std::string> rowsAfterALoopStartPastTheEnd(const PlaybackProfile& profile)
{
    XmSong song = basicSong(1, 4000);
    song.defaultSpeed = 1;
    song.orders = {0, 1};
    song.patterns = {makeXmPattern(4, 1), makeXmPattern(2, 1)};
    song.patterns[0].at(2, 0) = patternLoopCell(0);
    song.patterns[0].at(3, 0) = patternLoopCell(1);
    Module* module = loadSong(song);
    ModuleGuard guard{module};
    module->profile = profile;
    startOfflinePlayback(player, module);
    std::vector<std::string> rows;
    for (int row = 0; row < 9; ++row) {
        sequencerTick(player);
        rows.push_back(std::to_string(module->order) + ":" + std::to_string(module->row));
    }
    stopPlayback(player);
    return rows;
}

// FT2 enters order 1 at the loop's start row 2, past its end: an empty row, then order 0 again.
TEST(PlaybackProfile, LoopStartRowPastTheNextPatternsEnd)
{
    EXPECT_EQ(rowsAfterALoopStartPastTheEnd(ft2Profile),
              (std::vector<std::string>{"0:0", "0:1", "0:2", "0:3", "0:2", "0:3", "1:2", "0:0", "0:1"}));
    EXPECT_EQ(rowsAfterALoopStartPastTheEnd(showProfile),
              (std::vector<std::string>{"0:0", "0:1", "0:2", "0:3", "0:2", "0:3", "1:0", "1:1", "0:0"}));
}

TEST(PlaybackProfile, BreakInTheLastOrderGoesToTheRestartPosition)
{
    EXPECT_EQ(ordersWithBreakInLastOrder(ft2Profile), (std::vector<int32_t>{0, 0, 1, 1, 1}));
    EXPECT_EQ(ordersWithBreakInLastOrder(showProfile), (std::vector<int32_t>{0, 0, 1, 0, 0}));
}

} // namespace
