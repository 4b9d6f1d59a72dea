// song.cpp: the song, section by section, following the show's scenes: a quiet opening,
// a build-up that is also where the song loops back to, then a new section every two
// orders (the scenes change there), and a last order that turns at row 32 into a calm
// outro leading back into the build-up. The full beat (a kick on every beat, some bars
// leaning forward with one more, the snare on rows 4, 12, 20, ...) runs from order 2 on,
// where the show starts pulsing, but for the calm middle, which drops the kick until
// halfway through its second order.
// The chorus, the hook and its one answer, comes back whole in the theme, its return, the
// climax and the close; the arpeggio section runs a line of six bars and a tag of two, and
// the counter section has a line of its own. Fills fall off the eight-bar grid too, one
// section comes in without a crash, and the pads now and then push the chord between the
// beats. The energy follows the scenes: the theme, the arpeggios, a calm middle, the theme
// again thinner, a new bass and a counter-melody, and only then everything at once. In
// each section a part joins in its third bar; a fader per order then sets the energy curve.
#include "tools/songgen/song.h"

#include "tools/songgen/arrangement.h"
#include "tools/songgen/echo.h"
#include "tools/songgen/instruments.h"
#include "tools/songgen/volumes.h"

namespace songgen {

namespace {

using namespace chords;

constexpr int patternRows = 64;

// The chorus: the hook, two bars over A minor and F that start off the beat, and its one
// answer over C and G, which strikes its notes twice; both come back whole in the theme,
// its return, the climax and the close. One token a row.
constexpr const char* hook = ". . E-5 . E-5 . D-5 C-5 . . E-5 . A-5~ ~ ~ ~ "
                             "~ ~ G-5 . A-5 . G-5 E-5~ ~ ~ ~ ^^^ . G-5 G-5";
constexpr const char* chorusAnswer = "G-5 . E-5 . . G-5 . G-5 . A-5 G-5 . E-5~ ~ ~ ~ "
                                     "D-5 . D-5 . B-4 . . D-5 ~ ~ E-5 . D-5~ ~ ^^^ .";
// The answer that closes a section's second order, over G and E.
constexpr const char* closingAnswer = ". . D-5 . D-5 . B-4 . D-5 . G-5~ ~ ~ F-5 E-5 D-5 "
                                      "~ ~ B-4 . B-4 . G#4 . B-4 . E-5~ ~ ~ ~ ^^^ .";
// The arpeggio section's line: six bars from its first two, which both its orders open
// with, then a tag of two.
constexpr const char* themeB = ". . F-5 . F-5 . E-5 . D-5 . . A-4~ ~ ~ C-5 . "
                               "E-5~ ~ ~ ~ ~ ~ D-5 . C-5 . . E-5~ ~ ~ ~ ~";
constexpr const char* themeBMiddle = ". . D-5 . D-5 . C-5 . A#4 . . F-5~ ~ ~ ~ ~ "
                                     "E-5 . E-5 . D-5 . C-5 . . G-4 . C-5 E-5~ ~ ~";
constexpr const char* themeBTag = ". . A-4 . C-5 . D-5 . F-5 . E-5 . D-5 . C-5 B-4 "
                                  "B-4~ ~ ~ ~ G#4 . . B-4 . . E-5~ ~ ~ ~ ^^^ .";
// The sliding line of the counter section: two bars that both its orders open with.
constexpr const char* themeE = "A-4 . C-5 . E-5 . A-5/ ~ ~ ~ G-5 . E-5 . . D-5 "
                               ". . B-4 . D-5 . G-5/ ~ ~ ~ F-5 . D-5 . . C-5";
constexpr const char* themeEAnswer = ". . A-4 . C-5 . F-5/ ~ ~ ~ E-5 . C-5 . . B-4 "
                                     ". . E-5 . G#5~ ~ ~ ~ B-5 . . G#5 E-5 . ^^^ .";
constexpr const char* themeEClose = ". . C-5 . F-5 . A-5/ ~ ~ ~ G-5 . F-5 E-5 . D-5 "
                                    "E-5~ ~ ~ ~ ~ ~ D-5 E-5 B-4 . G#4 . ^^^ . . .";
constexpr const char* counterLine = ". . . . . . . . C-6 . . . B-5 . . A-5 "
                                    ". . . . . . . . B-5 . . . A-5 . . G-5 "
                                    ". . . . . . . . A-5 . . . G-5 . A-5 . "
                                    ". . . . . . . . G#5 . . . B-5 . E-6 .";
constexpr const char* counterAnswer = ". . . . . . E-6 . C-6 . . . E-6 . . . "
                                      ". . . . . . D-6 . B-5 . . . D-6 . . . "
                                      ". . . . . . C-6 . A-5 . . . C-6 . B-5 . "
                                      ". . . . B-5 . . . G#5 . . . E-5 . . .";

// The fader of each order in dB. The sections lie within about 4 dB of one another, the
// calm middle lowest and the full line-up highest, and the second order of each section
// sits about a decibel above the first, so that each section also rises within itself. The
// build-up stays under the theme, which lands above the roll that leads into it.
constexpr double orderLevelDb[orderCount] = {2.5, -2.0, -0.8, 0.2, -0.6, 0.4, 2.0, 3.0,
                                             1.2, 2.2,  -1.0, 0.0, -0.2, 0.9, 0};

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

// The bar from which a part joins in the first order of a section, so that the section
// builds within itself rather than by its fader alone.
constexpr int joiningBar = 2;

// The chords from the joining bar on, for a part that comes in there.
Progression fromJoiningBar(const Progression& chords)
{
    return {chords.begin() + joiningBar, chords.end()};
}

// The bass of an order, joining at the joining bar in a section's first order.
void writeSectionBass(XmPattern& pattern, const Progression& chords, BassStyle style, int volume,
                      const Chord* following, bool opensSection)
{
    if (opensSection)
        writeBass(pattern, fromJoiningBar(chords), style, volume, joiningBar, following);
    else
        writeBass(pattern, chords, style, volume, 0, following);
}

// The beat of an order: in a section's first order in `before` style up to the joining
// bar, then in `after` style.
void writeSectionDrums(XmPattern& pattern, bool opensSection, DrumStyle before, DrumStyle after,
                       const Kit& kit)
{
    const int change = opensSection ? joiningBar : 0;
    writeDrums(pattern, 0, change, before, kit);
    writeDrums(pattern, change, 4 - change, after, kit);
}

// The lead of an order: two bars of opening (the hook, or a line of the section's own),
// then the order's answer.
void writeLeadOrder(XmPattern& pattern, std::string_view opening, std::string_view answer, int volume)
{
    writeLead(pattern, opening, volume);
    writeLead(pattern, answer, volume, 2 * rowsPerBar);
}

// Orders 2 and 3: the hook and its answers over the beat, the bass between the kicks; the
// sixteenth hats join in the section's third bar.
ScoredPattern mainTheme(const Progression& chords, const char* answer, const Chord* following,
                        bool opensSection)
{
    ScoredPattern s = scored(chords);
    writeSectionDrums(s.pattern, opensSection, DrumStyle::light, DrumStyle::full, Kit{64, 60, 64});
    writeBass(s.pattern, chords, BassStyle::offbeat, 34, 0, following);
    writePads(s.pattern, chords, 28);
    writeLeadOrder(s.pattern, hook, answer, 46);
    return s;
}

// Orders 4 and 5: arpeggios to the front, an octave under the lead's long notes, a short
// echo; the bass joins in the section's third bar. The lead runs a line of six bars over
// both orders, then a tag of two.
ScoredPattern arpSection(const Progression& chords, const Chord* following, bool opensSection)
{
    ScoredPattern s = scored(chords, {3, 16});
    writeDrums(s.pattern, 0, 4, DrumStyle::full, Kit{62, 58, 62});
    writeSectionBass(s.pattern, chords, BassStyle::sync, 30, following, opensSection);
    writePads(s.pattern, chords, 22);
    writeArp(s.pattern, chords, 26, 0, -1);
    if (opensSection) {
        writeLeadOrder(s.pattern, themeB, themeBMiddle, 56);
    } else {
        constexpr int sixBarLineEnd = 29; // the line that started in the first order
        writeLeadOrder(s.pattern, themeB, themeBTag, 56);
        writeNote(s.pattern, leadTrack, sixBarLineEnd, keyOffNote, 0);
    }
    return s;
}

// Orders 6 and 7: the calm middle: no kick until the second half of order 7, pads voiced
// with their roots, the bells echoing the hook and then rising and falling; a soft bass
// joins in the section's third bar. No lead.
ScoredPattern calmSection(const Progression& chords, bool opensSection, const Chord* following)
{
    ScoredPattern s = scored(chords);
    const Kit withoutKick{0, 30, 30};
    const Kit withKick{40, 30, 30};
    writeDrums(s.pattern, 0, 2, DrumStyle::light, withoutKick);
    writeDrums(s.pattern, 2, 2, DrumStyle::light, opensSection ? withoutKick : withKick);
    writePads(s.pattern, chords, 21);
    if (opensSection) {
        writeBellLine(s.pattern, hook, 26);
        writeBellArp(s.pattern, fromJoiningBar(chords), 24, joiningBar);
    } else {
        writeBellArp(s.pattern, chords, 24);
    }
    writeSectionBass(s.pattern, chords, BassStyle::pulse, 24, following, opensSection);
    return s;
}

// Orders 8 and 9: the hook returns over a thinner band: no arpeggio, softer hats; the
// bass joins in the section's third bar.
ScoredPattern themeReturn(const Progression& chords, const char* answer, const Chord* following,
                          bool opensSection)
{
    ScoredPattern s = scored(chords, {3, 12});
    writeDrums(s.pattern, 0, 4, DrumStyle::full, Kit{52, 46, 40});
    writeSectionBass(s.pattern, chords, BassStyle::offbeat, 26, following, opensSection);
    writePads(s.pattern, chords, 18);
    writeLeadOrder(s.pattern, hook, answer, 42);
    return s;
}

// Orders 10 and 11: something new: the sliding line that both orders open with, the bells
// answering it, and a bass that turns to sixteenths in the section's third bar.
ScoredPattern counterSection(const Progression& chords, const char* answer, const char* counter,
                             const Chord* following, bool opensSection)
{
    ScoredPattern s = scored(chords, {3, 18});
    writeDrums(s.pattern, 0, 4, DrumStyle::drive, Kit{60, 56, 60});
    if (opensSection) {
        writeBass(s.pattern, {chords[0], chords[1]}, BassStyle::offbeat, 32, 0, chords[joiningBar]);
        writeBass(s.pattern, fromJoiningBar(chords), BassStyle::sixteenths, 32, joiningBar, following);
    } else {
        writeBass(s.pattern, chords, BassStyle::sixteenths, 32, 0, following);
    }
    writePads(s.pattern, chords, 22);
    writeLeadOrder(s.pattern, themeE, answer, 58);
    writeBellLine(s.pattern, counter, 22);
    return s;
}

// Orders 12 and 13: the full line-up, with the chorus on top: bass, pads, arpeggio and
// bells under it, the open hats joining in the section's third bar.
ScoredPattern fullSection(const Progression& chords, const char* answer, const Chord* following,
                          bool opensSection)
{
    ScoredPattern s = scored(chords, {3, 14});
    writeSectionDrums(s.pattern, opensSection, DrumStyle::full, DrumStyle::drive, Kit{64, 52, 56});
    writeBass(s.pattern, chords, BassStyle::offbeat, 42, 0, following);
    writePads(s.pattern, chords, 18);
    writeArp(s.pattern, chords, 24, 0, -1);
    writeBellArp(s.pattern, chords, 16);
    writeLeadOrder(s.pattern, hook, answer, 58);
    return s;
}

// Order 14: the chorus once more, on the full beat and then, from row 32, over the calm
// outro that hands over to the build-up, where the bells echo the hook with a firm snare.
ScoredPattern closing(const Progression& last, const Progression& outro, const Chord* following)
{
    Progression bars = last;
    bars.insert(bars.end(), outro.begin(), outro.end());
    ScoredPattern s = scored(bars, {3, 18}, closingRows);
    writeDrums(s.pattern, 0, 2, DrumStyle::drive, Kit{64, 60, 60});
    writeBass(s.pattern, last, BassStyle::offbeat, 36, 0, outro[0]);
    writePads(s.pattern, last, 20);
    writeArp(s.pattern, last, 16);
    writeLeadOrder(s.pattern, hook, chorusAnswer, 60);
    writeDrums(s.pattern, 2, 4, DrumStyle::light, Kit{48, 50, 32});
    writePads(s.pattern, outro, 30, 2);
    writeBellArp(s.pattern, {outro[0], outro[1]}, 24, 2);
    writeBellLine(s.pattern, hook, 28, outroStartRow + 2 * rowsPerBar);
    writeBass(s.pattern, outro, BassStyle::pulse, 26, 2, following);
    return s;
}

// A crash for a scene's first row, with no snare on the row before, where it would
// cover the crash.
void crashScene(std::vector<ScoredPattern>& orders, size_t order, int row, int volume)
{
    writeCrash(orders[order].pattern, row, volume);
    XmPattern& before = row > 0 ? orders[order].pattern : orders[order - 1].pattern;
    const int beforeRow = row > 0 ? row - 1 : before.rowCount - 1;
    before.at(beforeRow, snareTrack) = XmCell{};
}

struct PadPush {
    size_t order;
    size_t bar;
    int step;
};
constexpr PadPush padPushes[] = {{5, 1, 10}, {7, 2, 6}, {9, 3, 6}, {11, 1, 10}, {13, 2, 14}};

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
        opening({&am, &f, &c, &g}),                                              // 0: globe, "Hello world"
        buildUp(loopStart, &am),                                                 // 1: also the loop's start
        mainTheme({&am, &fmaj7, &cE, &g}, chorusAnswer, &am, true),              // 2: title
        mainTheme({&am, &f, &gB, &e}, closingAnswer, &dm, false),                // 3
        arpSection({&dm, &am, &bb, &c}, &dm, true),                              // 4: spiral tower
        arpSection({&dm, &am, &dm7, &e}, &am7Root, false),                       // 5
        calmSection({&am7Root, &fmaj7Root, &em7Root, &am7Root}, true, &dm7Root), // 6: map grid
        calmSection({&dm7Root, &g, &cmaj7Root, &e7Root}, false, &amUp),          // 7
        themeReturn({&amUp, &fUp, &c, &g}, chorusAnswer, &am, true),             // 8: credits
        themeReturn({&am, &f, &g, &e}, closingAnswer, &am, false),               // 9
        counterSection({&am, &g, &f, &e}, themeEAnswer, counterLine, &am, true), // 10: pulse lattice
        counterSection({&am, &gB, &fmaj7, &e7}, themeEClose, counterAnswer, &am, false), // 11
        fullSection({&am, &f, &cE, &g}, chorusAnswer, &am, true),                        // 12: wave lattice
        fullSection({&am, &f, &g, &e}, closingAnswer, &am, false),                       // 13
        closing({&am, &f}, {&cE, &g, &dm7, &esus4}, &f), // 14: thanks, then quit
    };
    writeFill(orders[3].pattern, 3, Fill::snareRun);
    writeFill(orders[5].pattern, 3, Fill::tomsDown);
    writeFill(orders[7].pattern, 3, Fill::hatRoll);
    writeFill(orders[9].pattern, 3, Fill::breakdown);
    writeFill(orders[11].pattern, 3, Fill::snareRun);
    writeFill(orders[13].pattern, 3, Fill::tomsDown);
    // Two fills off the eight-bar grid, so that the sections do not tick like a clock.
    writeFill(orders[4].pattern, 1, Fill::tomsDown);
    writeFill(orders[12].pattern, 1, Fill::snareRun);
    // The counter section slips in without a crash.
    for (size_t order : {2, 4, 8, 12, 14})
        crashScene(orders, order, 0, 64);
    // The pads push the chord along now and then, struck again between the beats.
    for (const auto& [order, bar, step] : padPushes)
        writePadStab(orders[order].pattern, *orders[order].bars[bar], bar * rowsPerBar + step, 20);
    crashScene(orders, 6, 0, 40);
    crashScene(orders, 14, outroStartRow, 44);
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
