// song.cpp: the song, section by section, following the show's scenes: a quiet opening,
// a build-up that is also where the song loops back to, then a new section every two
// orders (the scenes change there), and a last order that ends at row 32 and turns into
// a calm outro leading back into the build-up. The full beat (a kick every four rows,
// the snare on rows 4, 12, 20, ...) runs from order 2 on, where the show starts pulsing.
#include "tools/songgen/song.h"

#include "tools/songgen/arrangement.h"
#include "tools/songgen/instruments.h"

namespace songgen {

namespace {

using namespace chords;

constexpr int patternRows = 64;

// Lead lines, one token a row, four bars each.
constexpr const char* themeA = "E-5~ ~ ~ ~ ~ ~ D-5 . C-5 . . . A-4 . . . "
                               "C-5~ ~ ~ ~ ~ ~ A-4 . F-4 . . . A-4 . C-5 . "
                               "E-5~ ~ ~ ~ ~ ~ ~ ~ G-5 . . . E-5 . D-5 . "
                               "D-5~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ^^^ . . .";
constexpr const char* themeAAnswer = "E-5~ ~ ~ ~ ~ ~ D-5 . C-5 . . . A-4 . . . "
                                     "C-5~ ~ ~ ~ ~ ~ A-4 . F-4 . . . G-4 . A-4 . "
                                     "B-4~ ~ ~ ~ D-5 . . . G-5~ ~ ~ ~ F-5 . E-5 . "
                                     "E-5~ ~ ~ ~ ~ ~ ~ ~ ^^^ . . . . . . .";
constexpr const char* themeB = "F-5~ ~ ~ ~ ~ ~ ~ ~ E-5 . D-5 . . . . . "
                               "E-5~ ~ ~ ~ ~ ~ ~ ~ C-5 . A-4 . . . . . "
                               "D-5~ ~ ~ ~ ~ ~ ~ ~ F-5 . A#5 . . . A-5 . "
                               "G-5~ ~ ~ ~ ~ ~ ~ ~ E-5 . C-5 . . . . .";
constexpr const char* themeBAnswer = "A-5~ ~ ~ ~ ~ ~ ~ ~ G-5 . F-5 . . . . . "
                                     "G-5~ ~ ~ ~ ~ ~ ~ ~ E-5 . C-5 . . . . . "
                                     "F-5~ ~ ~ ~ D-5 . . . A-4 . . . D-5 . F-5 . "
                                     "E-5~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ^^^ . . .";
constexpr const char* themeE = "A-4 . C-5 . E-5 . A-5/ ~ ~ ~ G-5 . E-5 . . . "
                               "G-4 . B-4 . D-5 . G-5/ ~ ~ ~ F-5 . D-5 . . . "
                               "F-4 . A-4 . C-5 . F-5/ ~ ~ ~ E-5 . C-5 . . . "
                               "E-5~ ~ ~ ~ G#5 . . . B-5 . . . G#5 . E-5 .";
constexpr const char* themeEAnswer = "A-4 . C-5 . E-5 . A-5/ ~ ~ ~ G-5 . E-5 . . . "
                                     "G-4 . B-4 . D-5 . G-5/ ~ ~ ~ F-5 . D-5 . . . "
                                     "F-4 . A-4 . C-5 . F-5/ ~ ~ ~ E-5 . C-5 . . . "
                                     "E-5~ ~ ~ ~ ~ ~ ~ ~ ^^^ . . . . . . .";
constexpr const char* themeF = "F-5~ ~ ~ ~ ~ ~ E-5 . D-5 . . . A-4 . . . "
                               "C-5~ ~ ~ ~ ~ ~ A-4 . F-4 . . . A-4 . C-5 . "
                               "E-5~ ~ ~ ~ ~ ~ ~ ~ G-5 . . . E-5 . D-5 . "
                               "D-5~ ~ ~ ~ ~ ~ ~ ~ G-5 . A-5 . B-5 . D-5 .";
constexpr const char* ending = "A-5~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ "
                               "G-5 . E-5 . C-5 . A-4~ ~ ~ ~ ~ ~ ^^^ . . .";

XmPattern emptyPattern(int rows = patternRows)
{
    return makeXmPattern(rows, trackCount);
}

// Order 0: pads and bells alone.
XmPattern opening()
{
    XmPattern p = emptyPattern();
    writePads(p, {&am, &f, &c, &g}, 34);
    writeBellArp(p, {&am, &f, &c, &g}, 26);
    return p;
}

// Order 1: the bass and the beat come in; the roll leads into the full beat.
XmPattern buildUp()
{
    XmPattern p = emptyPattern();
    writePads(p, {&am, &f, &c, &g}, 34);
    writeBellArp(p, {&am, &f, &c, &g}, 22);
    writeBass(p, {&am, &f, &c, &g}, BassStyle::pulse, 44);
    writeArp(p, {&c, &g}, 20, 2);
    writeBuildUpDrums(p);
    writeRiser(p, 3);
    return p;
}

// Orders 2 and 3 (and 8 and 9, with echo and arpeggio): the main theme.
XmPattern mainTheme(const Progression& chords, const char* melody, bool full, bool fill)
{
    XmPattern p = emptyPattern();
    writeDrums(p, 0, 4, full ? DrumStyle::drive : DrumStyle::full);
    writeBass(p, chords, BassStyle::drive, 46);
    writePads(p, chords, 26);
    writeLead(p, melody, 40);
    if (full) {
        writeArp(p, chords, 22);
        writeEcho(p, 3, 18);
    }
    if (fill)
        writeFill(p, 3);
    return p;
}

// Orders 4 and 5: arpeggios to the front, long lead notes over them.
XmPattern arpSection(const Progression& chords, const char* melody, bool fill)
{
    XmPattern p = emptyPattern();
    writeDrums(p, 0, 4, DrumStyle::full);
    writeBass(p, chords, BassStyle::sync, 46);
    writePads(p, chords, 22);
    writeArp(p, chords, 34);
    writeLead(p, melody, 34);
    writeEcho(p, 6, 16);
    if (fill)
        writeFill(p, 3);
    return p;
}

// Orders 6 and 7: the calm middle: bells and pads over a light beat.
XmPattern calmSection(const Progression& chords, bool fill)
{
    XmPattern p = emptyPattern();
    writeDrums(p, 0, 4, DrumStyle::light, 52);
    writeBass(p, chords, BassStyle::pulse, 42);
    writePads(p, chords, 30);
    writeBellArp(p, chords, 34);
    if (fill)
        writeFill(p, 3);
    return p;
}

// Orders 10 to 13: the drive: open hats, sliding lead, everything in.
XmPattern driveSection(const Progression& chords, const char* melody, bool fill)
{
    XmPattern p = emptyPattern();
    writeDrums(p, 0, 4, DrumStyle::drive);
    writeBass(p, chords, BassStyle::drive, 48);
    writePads(p, chords, 22);
    writeArp(p, chords, 26);
    writeLead(p, melody, 42);
    writeEcho(p, 3, 18);
    if (fill)
        writeFill(p, 3);
    return p;
}

// Order 14: two bars of ending on the full beat, then from row 32 the calm outro that
// hands over to the build-up.
XmPattern closing()
{
    XmPattern p = emptyPattern(closingRows);
    writeCrash(p, 0);
    writeDrums(p, 0, 2, DrumStyle::drive);
    writeBass(p, {&am, &f}, BassStyle::drive, 48);
    writePads(p, {&am, &f}, 26);
    writeArp(p, {&am, &f}, 24);
    writeLead(p, ending, 42);
    writeEcho(p, 3, 18);
    writeCrash(p, outroStartRow, 40);
    writeDrums(p, 2, 4, DrumStyle::light, 34);
    writePads(p, {&am, &f, &c, &g}, 30, 2);
    writeBellArp(p, {&am, &f, &c, &g}, 28, 2);
    writeBass(p, {&am, &f, &c, &g}, BassStyle::pulse, 36, 2);
    return p;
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

    const Progression tonic = {&am, &f, &c, &g};
    const Progression turnaround = {&am, &f, &g, &e};
    song.patterns = {
        opening(),                                           // 0: globe, "Hello world"
        buildUp(),                                           // 1: also the loop's start
        mainTheme(tonic, themeA, false, false),              // 2: title
        mainTheme(turnaround, themeAAnswer, false, true),    // 3
        arpSection({&dm, &am, &bb, &c}, themeB, false),      // 4: spiral tower
        arpSection({&f, &c, &dm, &e}, themeBAnswer, true),   // 5
        calmSection({&f, &g, &em, &am}, false),              // 6: map grid
        calmSection({&f, &g, &em, &e}, true),                // 7
        mainTheme(tonic, themeA, true, false),               // 8: credits
        mainTheme(turnaround, themeAAnswer, true, true),     // 9
        driveSection({&am, &g, &f, &e}, themeE, false),      // 10: pulse lattice
        driveSection({&am, &g, &f, &e}, themeEAnswer, true), // 11
        driveSection({&dm, &f, &c, &g}, themeF, false),      // 12: wave lattice
        driveSection(turnaround, themeAAnswer, true),        // 13
        closing(),                                           // 14: thanks, then quit
    };
    writeCrash(song.patterns[2], 0);
    writeCrash(song.patterns[4], 0);
    writeCrash(song.patterns[6], 0, 40);
    writeCrash(song.patterns[8], 0);
    writeCrash(song.patterns[10], 0);
    writeCrash(song.patterns[12], 0);
    for (int order = 0; order < orderCount; ++order)
        song.orders.push_back(static_cast<uint8_t>(order));
    return song;
}

std::vector<uint8_t> songBytes()
{
    return writeXm(composeSong());
}

} // namespace songgen
