// song.cpp: the song, section by section, following the show's scenes: a quiet opening,
// a build-up that is also where the song loops back to, then a new section every two
// orders (the scenes change there), and a last order that ends at row 32 and turns into
// a calm outro leading back into the build-up. The full beat (a kick every four rows,
// the snare on rows 4, 12, 20, ...) runs from order 2 on, where the show starts pulsing.
// The energy follows the scenes: the theme, the arpeggios, a calm middle, the theme again
// thinner, a new bass and a counter-melody, and only then everything at once. Each section
// has its parts balanced within it; a fader per order then sets the song's energy curve.
#include "tools/songgen/song.h"

#include "tools/songgen/arrangement.h"
#include "tools/songgen/echo.h"
#include "tools/songgen/instruments.h"
#include "tools/songgen/volumes.h"

namespace songgen {

namespace {

using namespace chords;

constexpr int patternRows = 64;

// Lead lines and the bells' counter-melody, one token a row, four bars each.
constexpr const char* themeA = "E-5~ ~ ~ ~ ~ ~ D-5 . C-5 . . B-4 A-4 . . C-5 "
                               "F-5~ ~ ~ ~ E-5 . D-5 . C-5~ ~ ~ ~ A-4 . C-5 D-5 "
                               "E-5~ ~ ~ ~ ~ ~ G-5 . E-5 . D-5 C-5 D-5~ ~ ~ ~ "
                               ". . B-4 . G-4 . A-4 B-4 D-5~ ~ ~ ~ ~ ^^^ . E-5";
constexpr const char* themeAAnswer = ". . D-5 E-5 C-5 . A-4 . E-5~ ~ ~ ~ D-5 C-5 B-4 C-5 "
                                     "A-4~ ~ ~ ~ ~ ~ C-5 . F-5 . E-5 . C-5 . A-4 B-4 "
                                     "D-5~ ~ ~ ~ B-4 . G-4 . D-5 . G-5~ ~ ~ ~ F-5 E-5 "
                                     "B-4 . E-5 . . G#4 B-4 . E-5~ ~ ~ ~ ~ ~ ^^^ .";
constexpr const char* themeB = "F-5~ ~ ~ ~ ~ ~ ~ ~ E-5 . D-5 . . A-4~ ~ ~ "
                               "^^^ . A-4 . C-5 . E-5~ ~ ~ ~ ~ ~ D-5 . C-5 B-4 "
                               "D-5~ ~ ~ ~ ~ ~ ~ ~ F-5 . . A#5 A-5 . F-5 . "
                               "G-5~ ~ ~ ~ ~ ~ ~ ~ E-5 . C-5 . G-4 A-4 . C-5";
constexpr const char* themeBAnswer = "A-5~ ~ ~ ~ ~ ~ G-5 . F-5 . C-5 . A-5 G-5 F-5 E-5 "
                                     ". . G-5 . E-5 . C-5~ ~ ~ ~ ~ ~ D-5 . E-5 . "
                                     "F-5~ ~ ~ ~ D-5 . A-4 . D-5 . F-5 A-5~ ~ ~ G-5 F-5 "
                                     "E-5~ ~ ~ ~ ~ ~ B-4 . G#4 . B-4 . E-5 ^^^ . .";
constexpr const char* calmLead = ". . . . . . . . . . . . . . . . "
                                 ". . . . . . . . . . . . . . . . "
                                 ". . . . . . . . E-5~ ~ ~ ~ ~ ~ ~ ~ "
                                 "D-5~ ~ ~ ~ B-4 . G#4~ ~ ~ ~ ~ ~ B-4 D-5 . E-5";
constexpr const char* themeAReturn = "E-6 F-6 E-6~ ~ ~ ~ D-6 . C-6 D-6 C-6 B-5 A-5~ ~ ~ C-6 "
                                     "F-6~ ~ ~ E-6 . . D-6 . C-6~ ~ ~ ~ A-5 . C-6 D-6 "
                                     "E-5~ ~ ~ ~ G-5/ . . . E-5 . D-5 C-5 D-5 E-5 D-5~ ~ "
                                     ". . B-4 . G-4 A-4 B-4 . D-5~ ~ ~ ~ ~ ^^^ . E-5";
constexpr const char* themeAReturnAnswer = ". . D-5 E-5 C-5 . A-4 . E-5 F-5 E-5~ ~ D-5 C-5 B-4 C-5 "
                                           "A-4~ ~ ~ ~ ~ ~ C-5 . F-5 G-5 F-5 E-5 C-5 . A-5 G-5 "
                                           "D-6~ ~ ~ ~ B-5 . G-5 . D-6 . B-5~ ~ ~ ~ A-5 G-5 "
                                           "G#5~ ~ ~ ~ E-5 . B-4 . E-5~ ~ ~ ~ ~ ~ ^^^ .";
constexpr const char* themeE = "A-4 . C-5 . E-5 . A-5/ ~ ~ ~ G-5 . E-5 . . D-5 "
                               ". . B-4 . D-5 . G-5/ ~ ~ ~ F-5 . D-5 . . C-5 "
                               ". . A-4 . C-5 . F-5/ ~ ~ ~ E-5 . C-5 . . B-4 "
                               ". . E-5 . G#5~ ~ ~ ~ B-5 . . G#5 E-5 . ^^^ .";
constexpr const char* themeEAnswer = "E-5 . A-5 G-5 E-5 . C-6/ ~ ~ ~ B-5 . A-5 . . G-5 "
                                     ". . D-5 . G-5 . B-5/ ~ ~ ~ A-5 . G-5 . . F-5 "
                                     ". . C-5 . F-5 . A-5/ ~ ~ ~ G-5 . F-5 E-5 . D-5 "
                                     "E-5~ ~ ~ ~ ~ ~ D-5 E-5 B-4 . G#4 . ^^^ . . .";
constexpr const char* themeF = "F-5~ ~ ~ ~ E-5 D-5 A-4 . D-5 . F-5 A-5~ ~ ~ G-5 F-5 "
                               ". . A-5 . C-6~ ~ ~ ~ A-5 . F-5 . C-5 . F-5 G-5 "
                               "G-5~ ~ ~ ~ E-5 . C-5 . E-5 F-5 G-5 . C-6 . B-5 A-5 "
                               "B-5~ ~ ~ ~ ~ ~ A-5 . G-5 . D-5 . B-4 D-5 . E-5";
constexpr const char* themeClimax = ". . A-5~ ~ ~ ~ G-5 A-5 C-6 . B-5 A-5 E-5~ ~ ~ F-5 "
                                    "A-5 . C-6~ ~ ~ ~ A-5 C-6 F-6 . C-6 . A-5 . C-6 B-5 "
                                    "D-6~ ~ ~ ~ B-5 . G-5 B-5 D-6 . B-5 D-6 G-6~ ~ ~ F-6 "
                                    "E-6~ ~ ~ ~ ~ ~ ~ ~ D-6 . B-5 . G#5 . ^^^ .";
constexpr const char* ending = "A-5~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ "
                               "G-5 . E-5 F-5 C-5 . A-4~ ~ ~ ~ ~ ~ ^^^ . . .";
constexpr const char* counterLine = ". . . . . . . . C-6 . . . B-5 . . A-5 "
                                    ". . . . . . . . B-5 . . . A-5 . . G-5 "
                                    ". . . . . . . . A-5 . . . G-5 . A-5 . "
                                    ". . . . . . . . G#5 . . . B-5 . E-6 .";
constexpr const char* counterAnswer = ". . . . . . E-6 . C-6 . . . E-6 . . . "
                                      ". . . . . . D-6 . B-5 . . . D-6 . . . "
                                      ". . . . . . C-6 . A-5 . . . C-6 . B-5 . "
                                      ". . . . B-5 . . . G#5 . . . E-5 . . .";

// The fader of each order in dB: the sections from order 2 on step 3 to 5 dB apart, the
// theme rising into the arpeggios, the calm middle below them, then every section above
// the one before up to the full line-up, which alone comes near full scale. The opening,
// the build-up and the ending keep the level they are written at.
constexpr double orderLevelDb[orderCount] = {0,    0,    -5.6,  -5.6,  -2.5, -2.5, -1.65, -1.65,
                                             -1.2, -1.2, -0.35, -0.35, 0.4,  0.4,  0};

ScoredPattern scored(Progression bars, EchoSetting echo = {}, int rows = patternRows)
{
    return {makeXmPattern(rows, trackCount), std::move(bars), echo};
}

// Order 0: pads and bells alone.
ScoredPattern opening(const Progression& chords)
{
    ScoredPattern s = scored(chords);
    writePads(s.pattern, chords, 34);
    writeBellArp(s.pattern, chords, 26);
    return s;
}

// Order 1: the bass and the beat come in; the roll leads into the full beat.
ScoredPattern buildUp(const Progression& chords, const Chord* following)
{
    ScoredPattern s = scored(chords);
    writePads(s.pattern, chords, 34);
    writeBellArp(s.pattern, chords, 22);
    writeBass(s.pattern, chords, BassStyle::pulse, 30, 0, following);
    writeArp(s.pattern, {chords[2], chords[3]}, 20, 2);
    writeBuildUpDrums(s.pattern);
    writeRiser(s.pattern, 3);
    return s;
}

// Orders 2 and 3: the main theme over the beat, the bass between the kicks.
ScoredPattern mainTheme(const Progression& chords, const char* melody, const Chord* following)
{
    ScoredPattern s = scored(chords);
    writeDrums(s.pattern, 0, 4, DrumStyle::full, Kit{64, 60, 64});
    writeBass(s.pattern, chords, BassStyle::offbeat, 34, 0, following);
    writePads(s.pattern, chords, 28);
    writeLead(s.pattern, melody, 42);
    return s;
}

// Orders 4 and 5: arpeggios to the front, long lead notes over them, a short echo.
ScoredPattern arpSection(const Progression& chords, const char* melody, const Chord* following)
{
    ScoredPattern s = scored(chords, {3, 16});
    writeDrums(s.pattern, 0, 4, DrumStyle::full, Kit{62, 58, 62});
    writeBass(s.pattern, chords, BassStyle::sync, 30, 0, following);
    writePads(s.pattern, chords, 22);
    writeArp(s.pattern, chords, 40);
    writeLead(s.pattern, melody, 36);
    return s;
}

// Orders 6 and 7: the calm middle: bells and pads over a soft beat, no bass; a quiet lead
// line leads into the theme's return.
ScoredPattern calmSection(const Progression& chords, const char* melody)
{
    ScoredPattern s = scored(chords);
    writeDrums(s.pattern, 0, 4, DrumStyle::light, Kit{32, 30, 30});
    writePads(s.pattern, chords, 21);
    writeBellArp(s.pattern, chords, 24);
    if (melody)
        writeLead(s.pattern, melody, 22);
    return s;
}

// Orders 8 and 9: the theme returns, ornamented and an octave up in places, over a
// thinner band: no arpeggio, softer hats.
ScoredPattern themeReturn(const Progression& chords, const char* melody, const Chord* following)
{
    ScoredPattern s = scored(chords, {3, 12});
    writeDrums(s.pattern, 0, 4, DrumStyle::full, Kit{52, 46, 40});
    writeBass(s.pattern, chords, BassStyle::offbeat, 26, 0, following);
    writePads(s.pattern, chords, 18);
    writeLead(s.pattern, melody, 32);
    return s;
}

// Orders 10 and 11: something new: a sixteenth-note bass and the bells answering the
// sliding lead.
ScoredPattern counterSection(const Progression& chords, const char* melody, const char* counter,
                             const Chord* following)
{
    ScoredPattern s = scored(chords, {3, 18});
    writeDrums(s.pattern, 0, 4, DrumStyle::drive, Kit{60, 56, 60});
    writeBass(s.pattern, chords, BassStyle::sixteenths, 32, 0, following);
    writePads(s.pattern, chords, 22);
    writeLead(s.pattern, melody, 41);
    writeBellLine(s.pattern, counter, 36);
    return s;
}

// Orders 12 and 13: the full line-up: open hats, bass, pads, arpeggio, bells and the lead
// climbing to the song's top.
ScoredPattern fullSection(const Progression& chords, const char* melody, const Chord* following)
{
    ScoredPattern s = scored(chords, {3, 26});
    writeDrums(s.pattern, 0, 4, DrumStyle::drive, Kit{52, 52, 64});
    writeBass(s.pattern, chords, BassStyle::offbeat, 42, 0, following);
    writePads(s.pattern, chords, 38);
    writeArp(s.pattern, chords, 40);
    writeBellArp(s.pattern, chords, 32);
    writeLead(s.pattern, melody, 52);
    return s;
}

// Order 14: two bars of ending on the full beat, then from row 32 the calm outro that
// hands over to the build-up, with a firm snare.
ScoredPattern closing(const Progression& last, const Progression& outro, const Chord* following)
{
    Progression bars = last;
    bars.insert(bars.end(), outro.begin(), outro.end());
    ScoredPattern s = scored(bars, {3, 18}, closingRows);
    writeCrash(s.pattern, 0);
    writeDrums(s.pattern, 0, 2, DrumStyle::drive, Kit{64, 60, 60});
    writeBass(s.pattern, last, BassStyle::offbeat, 36, 0, outro[0]);
    writePads(s.pattern, last, 26);
    writeArp(s.pattern, last, 24);
    writeLead(s.pattern, ending, 42);
    writeCrash(s.pattern, outroStartRow, 40);
    writeDrums(s.pattern, 2, 4, DrumStyle::light, Kit{48, 50, 32});
    writePads(s.pattern, outro, 30, 2);
    writeBellArp(s.pattern, outro, 28, 2);
    writeBass(s.pattern, outro, BassStyle::pulse, 26, 2, following);
    return s;
}

} // namespace

XmSong composeSong()
{
    XmSong song;
    song.name = "Grey Harbor";
    song.trackerName = "Kelpfinder songgen";
    song.channelCount = trackCount;
    song.restartPosition = restartOrder;
    song.flags = 1; // linear frequency table
    song.defaultSpeed = 6;
    song.defaultBpm = 125;
    song.instruments = makeInstruments();

    // The loop goes outro, build-up, theme: each on its own progression.
    const Progression loopStart = {&f, &g, &em7, &e};
    std::vector<ScoredPattern> orders = {
        opening({&am, &f, &c, &g}),                                  // 0: globe, "Hello world"
        buildUp(loopStart, &am),                                     // 1: also the loop's start
        mainTheme({&am, &fmaj7, &cE, &g}, themeA, &am),              // 2: title
        mainTheme({&am, &f, &gB, &e}, themeAAnswer, &dm),            // 3
        arpSection({&dm, &am, &bb, &c}, themeB, &f),                 // 4: spiral tower
        arpSection({&f, &c, &dm7, &e}, themeBAnswer, &fmaj7),        // 5
        calmSection({&fmaj7, &g, &em7, &am7}, nullptr),              // 6: map grid
        calmSection({&dm7, &g, &cmaj7, &e7}, calmLead),              // 7
        themeReturn({&amUp, &fUp, &c, &g}, themeAReturn, &am),       // 8: credits
        themeReturn({&am, &f, &g, &e}, themeAReturnAnswer, &am),     // 9
        counterSection({&am, &g, &f, &e}, themeE, counterLine, &am), // 10: pulse lattice
        counterSection({&am, &gB, &fmaj7, &e7}, themeEAnswer, counterAnswer, &dm7), // 11
        fullSection({&dm7, &f, &cE, &g}, themeF, &am),                              // 12: wave lattice
        fullSection({&am, &f, &g, &e}, themeClimax, &am),                           // 13
        closing({&am, &f}, {&fmaj7, &em7, &dm7, &esus4}, &f),                       // 14: thanks, then quit
    };
    writeFill(orders[3].pattern, 3, Fill::snareRun);
    writeFill(orders[5].pattern, 3, Fill::tomsDown);
    writeFill(orders[7].pattern, 3, Fill::hatRoll);
    writeFill(orders[9].pattern, 3, Fill::breakdown);
    writeFill(orders[11].pattern, 3, Fill::snareRun);
    writeFill(orders[13].pattern, 3, Fill::tomsDown);
    for (int order : {2, 4, 8, 10, 12})
        writeCrash(orders[static_cast<size_t>(order)].pattern, 0);
    writeCrash(orders[6].pattern, 0, 36);
    writeEchoes(orders);
    for (size_t order = 0; order < orders.size(); ++order)
        scaleVolumes(orders[order].pattern, orderLevelDb[order]);
    for (ScoredPattern& order : orders)
        song.patterns.push_back(std::move(order.pattern));
    for (int order = 0; order < orderCount; ++order)
        song.orders.push_back(static_cast<uint8_t>(order));
    return song;
}

std::vector<uint8_t> songBytes()
{
    return writeXm(composeSong());
}

} // namespace songgen
