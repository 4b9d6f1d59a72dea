// effects.h: the per-track rules applied each tick: instrument reset, volume column,
// pattern effects, vibrato, tremolo, tone portamento and the instrument's automatic vibrato.
#pragma once
#include "music/player.h"

namespace kelpplay {

// The instrument reset: resetVolumes, then restartEnvelopes.
void resetChannel(MusicChannel* channel, const Sample* sample, const PlaybackProfile& profile);
// The sample's volume and panning.
void resetVolumes(MusicChannel* channel, const Sample* sample);
// Both envelopes from their start, the key held again, no fade-out, the vibrato and
// tremolo phases (unless their waveform keeps them) and the tremor from their start, and
// where the profile says so the count of R.
void restartEnvelopes(MusicChannel* channel, const PlaybackProfile& profile);
// The volume column at tick 0; the profile decides whether its slides act there too.
void volumeColumnRow(MusicChannel* channel, uint8_t volume, const PlaybackProfile& profile = showProfile);
void volumeColumnTick(MusicChannel* channel, uint8_t volume, bool linear,
                      const PlaybackProfile& profile = showProfile);
// The cell's effect at tick 0 (moves of the song go into the module's breakRow, jumpOrder,
// loopRow and patternDelay; the sequencer settles them after the row).
void effectRow(Player& player, MusicChannel* channel, const PatternNote& cell);
// The cell's effect at ticks 1 .. speed - 1.
void effectTick(Player& player, MusicChannel* channel, const PatternNote& cell);
// At tick 0 of a row with a note: the effects that shape the note before it starts
// (finetune E5, sample offset 9; a note that a tone portamento slides to starts nowhere).
void effectNote(MusicChannel* channel, const PatternNote& cell, const Sample* sample, bool portamento,
                const PlaybackProfile& profile);
void applyVibrato(MusicChannel* channel, bool linear);
void advanceVibrato(MusicChannel* channel);
// One tick of a tone portamento, with glissando in semitones, as the profile plays them.
void tonePortamento(MusicChannel* channel, bool linear, const PlaybackProfile& profile = showProfile);
// The instrument's automatic vibrato, every tick while a note of it plays.
void applyAutoVibrato(MusicChannel* channel, const Instrument* instrument, bool linear);
// The volume this tick plays at: the track's volume as tremolo and tremor change it.
int32_t tickVolume(const MusicChannel* channel);

} // namespace kelpplay
