// arrangement.cpp: the part writers. Pads set their panning on each note (effect 8),
// since a new note takes its sample's panning.
#include "tools/songgen/arrangement.h"

#include <algorithm>
#include <cstdlib>

namespace songgen {

namespace {

constexpr uint8_t padPanning[3] = {40, 128, 216};
constexpr int bassAccent[3] = {64, 56, 48}; // of 64: root, octave, passing note
constexpr int leadAccent = 5;               // volume over (on the beat) and under the written one

// Hat velocities (of 64) on the sixteen steps, one line for each bar of a four-bar
// phrase; 0: no hat. The off-beat eighth leads, the sixteenths around it move.
constexpr int hatVelocity[4][rowsPerBar] = {
    {0, 20, 44, 16, 0, 24, 40, 18, 0, 18, 46, 20, 0, 22, 42, 24},
    {0, 16, 38, 22, 0, 18, 44, 14, 0, 24, 40, 16, 0, 18, 36, 28},
    {0, 24, 46, 18, 0, 20, 38, 22, 0, 16, 44, 24, 0, 26, 40, 18},
    {0, 18, 40, 24, 0, 26, 46, 16, 0, 22, 38, 28, 0, 30, 48, 32},
};

// A kick between the beats (row within the bar, 0: none) for each bar of a four-bar phrase,
// by drum style: the beat leans forward in some bars and stays four-square in the others.
constexpr int kickPush[3][4] = {{0, 0, 0, 0}, {0, 10, 0, 0}, {0, 10, 0, 14}};

// Soft snare hits between the accents, alternating by bar (row, volume of 64).
struct Ghost {
    int step;
    int volume;
};
constexpr Ghost ghostNotes[2][2] = {{{7, 12}, {10, 9}}, {{9, 10}, {15, 14}}};

uint8_t transpose(uint8_t note, int semitones)
{
    return static_cast<uint8_t>(std::clamp(note + semitones, 1, 96));
}

int scaled(int volume, int of64)
{
    return volume * of64 / 64;
}

void writeHats(XmPattern& pattern, int bar, DrumStyle style, int volume)
{
    const int first = bar * rowsPerBar;
    for (int step = 0; step < rowsPerBar; ++step) {
        const int velocity = hatVelocity[bar % 4][step];
        const bool offbeat = step % 4 == 2;
        if (velocity == 0 || (style == DrumStyle::light && !offbeat))
            continue;
        if (style == DrumStyle::drive && offbeat)
            writeNote(pattern, hatTrack, first + step, noteNumber("C-4"), openHat,
                      scaled(volume, velocity * 3 / 4));
        else
            writeNote(pattern, hatTrack, first + step, noteNumber("C-4"), closedHat,
                      scaled(volume, velocity));
    }
}

void writeTom(XmPattern& pattern, int row, const char* note)
{
    writeNote(pattern, fxTrack, row, noteNumber(note), kick, 36, portaDownEffect, 0x08);
}

void writeSnare(XmPattern& pattern, int row, int volume)
{
    writeNote(pattern, snareTrack, row, noteNumber("C-4"), snare, volume);
}

bool inScale(uint8_t note)
{
    constexpr bool aMinor[12] = {true, false, true, false, true, true, false, true, false, true, false, true};
    return aMinor[(note + 11) % 12];
}

// A note outside the chord a semitone from one of its tones: heard as a wrong note.
bool rubs(const Chord& chord, uint8_t note)
{
    return !chordHas(chord, note) &&
           (chordHas(chord, transpose(note, 1)) || chordHas(chord, transpose(note, -1)));
}

// The scale step next to `to` on the side of `from` (A minor), so that the bass walks
// into the next root, or the half step when it is in the scale or the chord (G#2 under E
// into A); the fifth above when the root stays or moves by a step. Whichever would rub
// against the bar's chord gives way, at last to the octave.
uint8_t passingNote(const Chord& chord, uint8_t from, uint8_t to)
{
    const int direction = to > from ? -1 : 1;
    const bool byStep = std::abs(to - from) % 12 <= 2 || std::abs(to - from) % 12 >= 10;
    const std::vector<uint8_t> candidates =
        byStep ? std::vector<uint8_t>{transpose(from, 7)}
               : std::vector<uint8_t>{transpose(to, 2 * direction), transpose(to, direction)};
    for (uint8_t note : candidates)
        if ((inScale(note) || chordHas(chord, note)) && !rubs(chord, note))
            return note;
    return transpose(from, 12);
}

} // namespace

bool chordHas(const Chord& chord, uint8_t note)
{
    if (noteNumber(chord.bass) % 12 == note % 12)
        return true;
    return std::any_of(std::begin(chord.pad), std::end(chord.pad),
                       [&](const char* voice) { return noteNumber(voice) % 12 == note % 12; });
}

void writeDrums(XmPattern& pattern, int firstBar, int barCount, DrumStyle style, const Kit& kit)
{
    for (int bar = firstBar; bar < firstBar + barCount; ++bar) {
        const int first = bar * rowsPerBar;
        for (int beat = 0; beat < 4 && kit.kick > 0; ++beat)
            writeNote(pattern, kickTrack, first + beat * rowsPerBeat, noteNumber("C-4"), kick, kit.kick);
        const int push = kickPush[static_cast<int>(style)][bar % 4];
        if (push > 0 && kit.kick > 0)
            writeNote(pattern, kickTrack, first + push, noteNumber("C-4"), kick, scaled(kit.kick, 52));
        writeSnare(pattern, first + 4, kit.snare);
        writeSnare(pattern, first + 12, kit.snare);
        if (style != DrumStyle::light)
            for (const Ghost& ghost : ghostNotes[bar % 2])
                writeSnare(pattern, first + ghost.step, scaled(kit.snare, ghost.volume));
        writeHats(pattern, bar, style, kit.hats);
    }
}

void writeBuildUpDrums(XmPattern& pattern)
{
    for (int bar = 1; bar < 4; ++bar)
        writeHats(pattern, bar, DrumStyle::light, 28 + bar * 10);
    for (int row = 2 * rowsPerBar; row < 4 * rowsPerBar; row += rowsPerBeat)
        writeNote(pattern, kickTrack, row, noteNumber("C-4"), kick, row < 3 * rowsPerBar ? 44 : 56);
    // The roll: eighths, then sixteenths, growing louder into the next order.
    for (int row = 3 * rowsPerBar; row < 4 * rowsPerBar; ++row) {
        const int step = row - 3 * rowsPerBar;
        if (step < 8 && step % 2 == 1)
            continue;
        writeSnare(pattern, row, 10 + step * 22 / 15);
    }
}

void writeFill(XmPattern& pattern, int bar, Fill fill)
{
    const int first = bar * rowsPerBar;
    switch (fill) {
    case Fill::snareRun:
        for (int step = 8; step < rowsPerBar; ++step)
            writeSnare(pattern, first + step, step == 12 ? 60 : 24 + (step - 8) * 5);
        writeTom(pattern, first + 8, "C-5");
        writeTom(pattern, first + 10, "A-4");
        writeTom(pattern, first + 12, "F-4");
        writeNote(pattern, fxTrack, first + 14, keyOffNote, 0);
        break;
    case Fill::tomsDown:
        writeSnare(pattern, first + 8, 40);
        writeTom(pattern, first + 9, "D-5");
        writeTom(pattern, first + 11, "B-4");
        writeSnare(pattern, first + 12, 62);
        writeTom(pattern, first + 13, "G-4");
        writeSnare(pattern, first + 14, 44);
        writeSnare(pattern, first + 15, 54);
        writeNote(pattern, fxTrack, first + 15, keyOffNote, 0);
        break;
    case Fill::breakdown:
        for (int step = 8; step < rowsPerBar; ++step)
            pattern.at(first + step, hatTrack) = XmCell{};
        writeNote(pattern, hatTrack, first + 8, noteNumber("C-4"), openHat, 40);
        writeSnare(pattern, first + 11, 36);
        writeSnare(pattern, first + 12, 64);
        writeSnare(pattern, first + 14, 40);
        writeSnare(pattern, first + 15, 56);
        break;
    case Fill::hatRoll:
        for (int step = 8; step < rowsPerBar; ++step)
            writeNote(pattern, hatTrack, first + step, noteNumber("C-4"), closedHat, 18 + (step - 8) * 4);
        writeTom(pattern, first + 10, "A-4");
        writeNote(pattern, fxTrack, first + 13, keyOffNote, 0);
        writeSnare(pattern, first + 12, 60);
        writeSnare(pattern, first + 14, 36);
        writeSnare(pattern, first + 15, 48);
        break;
    }
}

void writeCrash(XmPattern& pattern, int row, int volume)
{
    writeNote(pattern, fxTrack, row, noteNumber("C-4"), crash, volume);
}

void writeRiser(XmPattern& pattern, int bar)
{
    const int first = bar * rowsPerBar;
    writeNote(pattern, fxTrack, first, noteNumber("C-2"), crash, 8, portaUpEffect, 0x04);
    for (int step = 1; step < rowsPerBar; ++step) {
        writeEffect(pattern, fxTrack, first + step, portaUpEffect, 0x04);
        pattern.at(first + step, fxTrack).volume = volumeColumn(6 + step * 3 / 2);
    }
}

void writeBass(XmPattern& pattern, const Progression& chords, BassStyle style, int volume, int firstBar,
               const Chord* following)
{
    // R: root, O: octave above, P: passing note into the next bar, ^: key-off.
    // Every note ends a row before the next kick, so that the kick's attack stands alone.
    const char* rhythm = style == BassStyle::pulse     ? "R..^....R..^...."
                         : style == BassStyle::offbeat ? "^.R^..O^..R^..P^"
                         : style == BassStyle::sync    ? "..R^.R.^..R^.OP^"
                                                       : "^RR^.RO^.RR^.RP^";
    for (size_t i = 0; i < chords.size(); ++i) {
        const uint8_t root = noteNumber(chords[i]->bass);
        const Chord* next = i + 1 < chords.size() ? chords[i + 1] : following ? following : chords[0];
        const int first = (firstBar + static_cast<int>(i)) * rowsPerBar;
        for (int step = 0; step < rowsPerBar; ++step) {
            const int row = first + step;
            switch (rhythm[step]) {
            case 'R':
                writeNote(pattern, bassTrack, row, root, bass, scaled(volume, bassAccent[0]));
                break;
            case 'O':
                writeNote(pattern, bassTrack, row, transpose(root, 12), bass, scaled(volume, bassAccent[1]));
                break;
            case 'P':
                writeNote(pattern, bassTrack, row, passingNote(*chords[i], root, noteNumber(next->bass)),
                          bass, scaled(volume, bassAccent[2]));
                break;
            case '^':
                writeNote(pattern, bassTrack, row, keyOffNote, 0);
                break;
            }
        }
    }
}

void writePads(XmPattern& pattern, const Progression& chords, int volume, int firstBar)
{
    uint8_t sounding[3] = {0, 0, 0};
    for (size_t i = 0; i < chords.size(); ++i) {
        const int row = (firstBar + static_cast<int>(i)) * rowsPerBar;
        for (int voice = 0; voice < 3; ++voice) {
            const uint8_t note = noteNumber(chords[i]->pad[voice]);
            if (note == sounding[voice])
                continue; // a shared tone is held, not struck again
            writeNote(pattern, padTrackLow + voice, row, note, pad, volume * 6 / 10, setPanningEffect,
                      padPanning[voice]);
            sounding[voice] = note;
        }
    }
}

void writePadStab(XmPattern& pattern, const Chord& chord, int row, int volume)
{
    for (int voice = 0; voice < 3; ++voice)
        writeNote(pattern, padTrackLow + voice, row, noteNumber(chord.pad[voice]), pad, volume,
                  setPanningEffect, padPanning[voice]);
}

void writeArp(XmPattern& pattern, const Progression& chords, int volume, int firstBar, int octave)
{
    // Struck between the beats, away from the kick and the snare; the last bar's chord is
    // silenced on the new bar's first row rather than arpeggiated into the new chord.
    for (size_t i = 0; i < chords.size(); ++i) {
        const int first = (firstBar + static_cast<int>(i)) * rowsPerBar;
        const uint8_t root = transpose(noteNumber(chords[i]->arpRoot), 12 * octave);
        for (int step = 0; step < rowsPerBar; ++step) {
            if (step == 0)
                writeEffect(pattern, arpTrack, first, setVolumeEffect, 0);
            else if (step % rowsPerBeat == 2)
                writeNote(pattern, arpTrack, first + step, root, pluck, volume, arpeggioEffect,
                          chords[i]->arpIntervals);
            else
                writeEffect(pattern, arpTrack, first + step, arpeggioEffect, chords[i]->arpIntervals);
        }
    }
}

void writeBellArp(XmPattern& pattern, const Progression& chords, int volume, int firstBar)
{
    constexpr int order[8] = {0, 1, 2, 3, 2, 1, 0, 1}; // 3: the low voice an octave up
    for (size_t i = 0; i < chords.size(); ++i) {
        const int first = (firstBar + static_cast<int>(i)) * rowsPerBar;
        for (int step = 0; step < 8; ++step) {
            const int voice = order[step];
            const uint8_t note = voice == 3 ? transpose(noteNumber(chords[i]->pad[0]), 24)
                                            : transpose(noteNumber(chords[i]->pad[voice]), 12);
            const int accented = step % 4 == 0 ? volume : volume * 3 / 4;
            writeNote(pattern, bellTrack, first + step * 2, note, bell, accented);
        }
    }
}

void writeBellLine(XmPattern& pattern, std::string_view line, int volume, int firstRow)
{
    writeLine(pattern, bellTrack, firstRow, line, Voice{bell, volume});
}

void writeLead(XmPattern& pattern, std::string_view line, int volume, int firstRow)
{
    writeLine(pattern, leadTrack, firstRow, line,
              Voice{lead, std::min(64, volume + leadAccent), std::max(0, volume - leadAccent)});
}

} // namespace songgen
