// chord_check.cpp: walks the orders in play order, keeping what each track sounds (a note
// lasts until the next note or key-off on its track, across order ends).
#include "tools/songstat/chord_check.h"

#include <algorithm>
#include <cstdlib>

using namespace kelpplay;

namespace songstat {

namespace {

constexpr int lastNote = 96;
constexpr int rowsPerBeat = 4;

using PitchSet = unsigned; // bit k: pitch class k

PitchSet pitchOf(int note)
{
    // Notes 12 apart share a bit, so octaves fold together.
    return 1u << (note % 12);
}

const PatternNote& cellAt(const Module& module, int order, int row, int track)
{
    // Cells are stored row by row, channelCount per row. The order must be below songLength.
    const Pattern& pattern = module.patterns[module.orderTable[order]];
    return pattern.cells[row * module.channelCount + track];
}

int rowCount(const Module& module, int order)
{
    return module.patterns[module.orderTable[order]].rowCount;
}

constexpr uint8_t setVolumeEffect = 0xC;
constexpr uint8_t silentVolumeColumn = 0x10;

// What a track sounds after a cell: a new note, silence after a key-off or a volume set to
// 0 by the cell, or as before.
int soundingAfter(int sounding, const PatternNote& cell)
{
    // The silencing check runs before the note check, so a note struck with volume 0 counts as
    // silence.
    if ((cell.effect == setVolumeEffect && cell.param == 0) || cell.volume == silentVolumeColumn)
        return 0;
    // Note 0 is an empty cell and keeps the current sound. Values above 96, such as a key-off,
    // silence the track.
    return cell.note == 0 ? sounding : cell.note <= lastNote ? cell.note : 0;
}

// The chord of each bar of each order, in play order: chords[order][bar].
std::vector<std::vector<PitchSet>> barChords(const Module& module, const HarmonyTracks& tracks,
                                             int rowsPerBar)
{
    // Pad state is kept across bars and orders, so a held pad note adds its pitch to every later
    // bar until it is replaced or silenced.
    std::vector<int> pads(tracks.pads.size(), 0);
    std::vector<std::vector<PitchSet>> chords;
    for (int order = 0; order < module.songLength; ++order) {
        std::vector<PitchSet>& bars =
            chords.emplace_back((rowCount(module, order) + rowsPerBar - 1) / rowsPerBar, 0);
        std::vector<bool> bassFound(bars.size(), false);
        for (int row = 0; row < rowCount(module, order); ++row) {
            PitchSet& chord = bars[static_cast<size_t>(row / rowsPerBar)];
            for (size_t voice = 0; voice < pads.size(); ++voice) {
                pads[voice] = soundingAfter(pads[voice], cellAt(module, order, row, tracks.pads[voice]));
                // The pitch is added on every row the pad sounds, not only on the row where it
                // strikes.
                chord |= pads[voice] != 0 ? pitchOf(pads[voice]) : 0;
            }
            const PatternNote& bass = cellAt(module, order, row, tracks.bass);
            // Only the first bass note struck in a bar joins the chord. Later bass notes in that
            // bar are judged against it and are not part of it.
            if (bass.note != 0 && bass.note <= lastNote &&
                !bassFound[static_cast<size_t>(row / rowsPerBar)]) {
                chord |= pitchOf(bass.note);
                bassFound[static_cast<size_t>(row / rowsPerBar)] = true;
            }
        }
    }
    return chords;
}

bool semitoneFrom(int note, PitchSet chord)
{
    // Tests the pitch classes one semitone above and below the note (11 up is 1 down). For a C, a
    // chord holding C# or B clashes.
    return (chord & (pitchOf(note + 1) | pitchOf(note + 11))) != 0;
}

// The notes a track strikes, in play order.
std::vector<PlacedNote> struckNotes(const Module& module, int track)
{
    std::vector<PlacedNote> notes;
    for (int order = 0; order < module.songLength; ++order)
        for (int row = 0; row < rowCount(module, order); ++row) {
            const int note = cellAt(module, order, row, track).note;
            if (note != 0 && note <= lastNote)
                notes.push_back({order, row, note});
        }
    return notes;
}

} // namespace

OutsideChord bassAgainstChords(const Module& module, const HarmonyTracks& tracks, int rowsPerBar)
{
    const auto chords = barChords(module, tracks, rowsPerBar);
    OutsideChord result;
    for (const PlacedNote& bass : struckNotes(module, tracks.bass)) {
        const PitchSet chord =
            chords[static_cast<size_t>(bass.order)][static_cast<size_t>(bass.row / rowsPerBar)];
        // A bass note inside its bar's chord is never reported, including the first one, which
        // defined the chord.
        if (chord & pitchOf(bass.note))
            continue;
        // The two lists can overlap: an on-beat note a semitone from a chord tone lands in both.
        if (bass.row % rowsPerBeat == 0)
            result.onBeats.push_back(bass);
        if (semitoneFrom(bass.note, chord))
            result.clashing.push_back(bass);
    }
    return result;
}

LeadAgainstChords leadAgainstChords(const Module& module, int lead, const HarmonyTracks& tracks,
                                    int rowsPerBar)
{
    const auto chords = barChords(module, tracks, rowsPerBar);
    const auto chordOf = [&](const PlacedNote& note) {
        return chords[static_cast<size_t>(note.order)][static_cast<size_t>(note.row / rowsPerBar)];
    };
    const std::vector<PlacedNote> notes = struckNotes(module, lead);
    LeadAgainstChords result;
    for (size_t i = 0; i < notes.size(); ++i) {
        // Off-beat lead notes are neither counted nor checked.
        if (notes[i].row % rowsPerBeat != 0)
            continue;
        ++result.beatNotes;
        if (chordOf(notes[i]) & pitchOf(notes[i].note))
            continue;
        result.outside.push_back(notes[i]);
        // The note resolves when the very next struck note, even one in the next order, is within
        // two semitones and is a tone of its own bar's chord. The song's last note never resolves.
        const bool resolves = i + 1 < notes.size() && std::abs(notes[i + 1].note - notes[i].note) <= 2 &&
                              (chordOf(notes[i + 1]) & pitchOf(notes[i + 1].note));
        if (!resolves)
            result.unresolved.push_back(notes[i]);
    }
    return result;
}

std::vector<int> echoSecondsFromLead(const Module& module, int lead, const HarmonyTracks& tracks)
{
    std::vector<int> rows(static_cast<size_t>(module.songLength), 0);
    int leadNote = 0, echoNote = 0;
    for (int order = 0; order < module.songLength; ++order)
        for (int row = 0; row < rowCount(module, order); ++row) {
            leadNote = soundingAfter(leadNote, cellAt(module, order, row, lead));
            echoNote = soundingAfter(echoNote, cellAt(module, order, row, tracks.echo));
            // Intervals fold into one octave; 1, 2, 10 and 11 are seconds and their inversions.
            // For example, notes 60 and 74 give 14 % 12 = 2.
            const int apart = std::abs(leadNote - echoNote) % 12;
            // Counts rows on which both notes sound, not strikes, so a clash held for eight rows
            // adds 8.
            rows[static_cast<size_t>(order)] +=
                leadNote != 0 && echoNote != 0 && (apart == 1 || apart == 2 || apart == 10 || apart == 11);
        }
    return rows;
}

} // namespace songstat
