// arrangement.cpp: the part writers. Pads and echo set their panning on each note
// (effect 8), since a new note takes its sample's panning.
#include "tools/songgen/arrangement.h"

#include <algorithm>

namespace songgen {

namespace {

constexpr uint8_t padPanning[3] = {72, 128, 184};
constexpr uint8_t echoPanning = 200;

uint8_t transpose(uint8_t note, int semitones)
{
    return static_cast<uint8_t>(std::clamp(note + semitones, 1, 96));
}

void writeHats(XmPattern& pattern, int bar, DrumStyle style, int volume)
{
    const int first = bar * rowsPerBar;
    for (int step = 0; step < rowsPerBar; ++step) {
        const int row = first + step;
        const bool offbeat = step % 4 == 2;
        if (style == DrumStyle::drive && offbeat)
            writeNote(pattern, hatTrack, row, noteNumber("C-4"), openHat, volume * 30 / 64);
        else if (offbeat)
            writeNote(pattern, hatTrack, row, noteNumber("C-4"), closedHat, volume * 40 / 64);
        else if (style != DrumStyle::light && step % 2 == 1)
            writeNote(pattern, hatTrack, row, noteNumber("C-4"), closedHat, volume * 22 / 64);
    }
}

} // namespace

void writeDrums(XmPattern& pattern, int firstBar, int barCount, DrumStyle style, int volume)
{
    for (int bar = firstBar; bar < firstBar + barCount; ++bar) {
        const int first = bar * rowsPerBar;
        for (int beat = 0; beat < 4; ++beat)
            writeNote(pattern, kickTrack, first + beat * rowsPerBeat, noteNumber("C-4"), kick, volume);
        const int snareVolume = style == DrumStyle::light ? volume * 36 / 64 : volume * 58 / 64;
        writeNote(pattern, snareTrack, first + 4, noteNumber("C-4"), snare, snareVolume);
        writeNote(pattern, snareTrack, first + 12, noteNumber("C-4"), snare, snareVolume);
        if (style == DrumStyle::drive && bar % 2 == 1) {
            writeNote(pattern, kickTrack, first + 10, noteNumber("C-4"), kick, volume * 48 / 64);
            writeNote(pattern, snareTrack, first + 15, noteNumber("C-4"), snare, volume * 24 / 64);
        }
        writeHats(pattern, bar, style, volume);
    }
}

void writeBuildUpDrums(XmPattern& pattern)
{
    for (int bar = 1; bar < 4; ++bar)
        writeHats(pattern, bar, DrumStyle::light, 24 + bar * 12);
    for (int row = 2 * rowsPerBar; row < 4 * rowsPerBar; row += rowsPerBeat)
        writeNote(pattern, kickTrack, row, noteNumber("C-4"), kick, row < 3 * rowsPerBar ? 44 : 56);
    // The roll: eighths, then sixteenths, growing louder into the next order.
    for (int row = 3 * rowsPerBar; row < 4 * rowsPerBar; ++row) {
        const int step = row - 3 * rowsPerBar;
        if (step < 8 && step % 2 == 1)
            continue;
        writeNote(pattern, snareTrack, row, noteNumber("C-4"), snare, 20 + step * 44 / 15);
    }
}

void writeFill(XmPattern& pattern, int bar)
{
    const int first = bar * rowsPerBar;
    for (int step = 8; step < rowsPerBar; ++step)
        writeNote(pattern, snareTrack, first + step, noteNumber("C-4"), snare, 24 + (step - 8) * 5);
    // Toms: the kick pitched up, each falling a little (portamento down).
    const char* toms[] = {"C-5", "A-4", "F-4", "D-4"};
    for (int i = 0; i < 4; ++i)
        writeNote(pattern, fxTrack, first + 8 + i * 2, noteNumber(toms[i]), kick, 44, portaDownEffect, 0x08);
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
        pattern.at(first + step, fxTrack).volume = volumeColumn(8 + step * 2);
    }
}

void writeBass(XmPattern& pattern, const Progression& chords, BassStyle style, int volume, int firstBar)
{
    // R: root, O: octave above, ^: key-off.
    const char* rhythm = style == BassStyle::pulse   ? "R.....^.R.....^."
                         : style == BassStyle::drive ? "R.O.R.O.R.O.R.OR"
                                                     : "R..R..R...R.O.R.";
    for (size_t i = 0; i < chords.size(); ++i) {
        const uint8_t root = noteNumber(chords[i]->bass);
        const int first = (firstBar + static_cast<int>(i)) * rowsPerBar;
        for (int step = 0; step < rowsPerBar; ++step) {
            const char symbol = rhythm[step];
            if (symbol == 'R')
                writeNote(pattern, bassTrack, first + step, root, bass, volume);
            else if (symbol == 'O')
                writeNote(pattern, bassTrack, first + step, transpose(root, 12), bass, volume * 7 / 8);
            else if (symbol == '^')
                writeNote(pattern, bassTrack, first + step, keyOffNote, 0);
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
            writeNote(pattern, padTrackLow + voice, row, note, pad, volume, setPanningEffect,
                      padPanning[voice]);
            sounding[voice] = note;
        }
    }
}

void writeArp(XmPattern& pattern, const Progression& chords, int volume, int firstBar)
{
    for (size_t i = 0; i < chords.size(); ++i) {
        const int first = (firstBar + static_cast<int>(i)) * rowsPerBar;
        const uint8_t root = noteNumber(chords[i]->arpRoot);
        for (int step = 0; step < rowsPerBar; ++step) {
            if (step % rowsPerBeat == 0)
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

void writeLead(XmPattern& pattern, std::string_view line, int volume, int firstRow)
{
    writeLine(pattern, leadTrack, firstRow, line, Voice{lead, volume});
}

void writeEcho(XmPattern& pattern, int delayRows, int volume)
{
    for (int row = 0; row + delayRows < pattern.rowCount; ++row) {
        const XmCell& source = pattern.at(row, leadTrack);
        if (source.note == 0)
            continue;
        if (source.note == keyOffNote || source.effect == tonePortaEffect) {
            writeNote(pattern, echoTrack, row + delayRows, source.note, 0, -1, source.effect, source.param);
            continue;
        }
        writeNote(pattern, echoTrack, row + delayRows, source.note, lead, volume, setPanningEffect,
                  echoPanning);
    }
}

} // namespace songgen
