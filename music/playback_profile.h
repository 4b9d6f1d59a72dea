// playback_profile.h: the few rules where FastTracker 2 plays a song otherwise than the
// show's player, each a named switch, and the two profiles that set them: "show" (every
// switch off, the show's song as composed) and "ft2".
#pragma once

namespace kelpplay {

struct PlaybackProfile {
    const char* name;                 // "show" or "ft2"; null in a zero-filled record (the show's)
    bool keyOffMutesVolume;           // without a volume envelope a key-off sets the volume to 0
                                      // before the row's instrument number and volume commands (which
                                      // bring the fading note back), instead of cutting the envelope
                                      // value
    bool onePointEnvelopes;           // an envelope of one point holds its value instead of being off
    bool fineVoiceVolume;             // voice gains in 1/256 of the show's 128 volume steps
    bool squareRootPanning;           // pan law: square root (0 full left, 255 nearly full right)
    bool arpeggioFromRowEnd;          // the linear arpeggio counts its steps back from the row's end
    bool arpeggioPastSixteenTicks;    // in rows of more than 16 ticks the arpeggio plays y from 17
                                      // ticks before the row's end and the note at 16 (FT2's table of
                                      // steps read past its end)
    bool keyOffAtParameterTick;       // Kxx releases the key at tick xx instead of tick 0
    bool volumeSlidesSkipRowTick;     // volume-column slides 6x, 7x, Dx, Ex only at later ticks
    bool volumePortamentoSlides;      // volume-column Fx with a note slides to it as effect 3 does
    bool volumePortamentoSpeedWins;   // beside 3, the volume column's Fx sets the speed of both
                                      // slides and 3's parameter is not kept
    bool setVolumeClamps;             // C above 64 sets 64
    bool breakInLastOrderRestarts;    // D in the last order goes to the restart position, not order 0
    bool startRowPastTheEnd;          // a pattern loop's start row carried into a shorter pattern
                                      // plays an empty row past its end, then the next order,
                                      // instead of starting that pattern at row 0
    bool amigaC4At8363;               // Amiga table: C-4 (period 1712) plays at 8363 Hz, not 8362
    bool outOfRangeNotesIgnored;      // a note its relative note moves out of C-0..A#9 is not played,
                                      // except one a semitone below C-0, which starts again at the
                                      // track's pitch
    bool noteBesideK00Ignored;        // K00 takes the place of the cell's note
    bool volumePortamentoHidesK00;    // K00 beside the volume column's tone portamento does nothing
    bool lostInstrumentAloneIgnored;  // an instrument number alone that names no instrument does
                                      // nothing, instead of silencing the note
    bool lostInstrumentNoteCentred;   // a note beside an instrument number that names no
                                      // instrument is silent at the centre, not fully right
    bool keyOffKeepsEnvelopeOnReset;  // an instrument number beside a key-off resets only the volume
                                      // and panning: the envelopes, the release and the fade-out go on
    bool releasedSustainEndsLoop;     // after a key-off a sustain point at the loop's end ends
                                      // the looping
    bool instrumentAloneWaitsForNote; // an instrument number without a note resets volume and
                                      // panning from the playing sample and takes effect at
                                      // the next note, instead of switching the sample at once
    bool finetuneInEighths;           // finetune tunes in steps of 8 (16 a semitone): its lowest
                                      // 3 bits are not heard
    bool portamentoKeepsDirection;    // a tone portamento slides the way its note lay when it
                                      // was given, and down once it has reached its target,
                                      // instead of toward the target whichever side it lies
    bool portamentoInstrumentLatched; // an instrument number beside a tone portamento's note
                                      // plays from the next note on (the slide keeps the sample)
    bool portamentoKeepsFinetune;     // a tone portamento's note takes neither its sample's finetune
                                      // nor E5x: its target is tuned as the playing note
    bool portamentoTargetFromNote;    // a tone portamento without a note slides on toward the last
                                      // target a note gave it, not toward the last note played
    bool halfwayRoundsDown;           // glissando and the arpeggio from the note table round a pitch
                                      // halfway between two notes to the lower one, not the higher
    bool arpeggioFromNoteTable;       // the linear arpeggio plays notes of the table from the
                                      // nearest note and stops at the top, as the Amiga one does
    bool rowKeepsPitch;               // a row without a note keeps the pitch the last tick left (the
                                      // volume column's vibrato stays) unless the last row played an
                                      // arpeggio or the effect column's vibrato
    bool sixteenBitPeriods;           // linear periods of 16 bits: slides stop at 1 and 31999, a slide
                                      // down past 32767 wraps on, and the lowest octaves wrap to high
                                      // pitches, instead of stopping at 56 and 100 Hz
    bool vibratoParameterEachTick;    // 4xy sets its speed and depth again at every tick: beside the
                                      // volume column's vibrato its own depth plays, the phase
                                      // advancing twice
    bool volumePanningSlidesClamp;    // the volume column's panning slides stop at 0 and 255, and a
                                      // slide left by 0 goes to 0
    bool retriggerCountsRowTick;      // R counts the row's first tick too unless the volume column
                                      // holds a command, and only what restarts the envelopes starts
                                      // its count again, not a note alone
    bool fiveMillisecondRamps;        // a voice's volume ramps over 5 ms, not 128 frames at 44.1 kHz
};

extern const PlaybackProfile showProfile;
extern const PlaybackProfile ft2Profile;

// The profile of that name, or null.
const PlaybackProfile* findPlaybackProfile(const char* name);

} // namespace kelpplay
