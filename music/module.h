// module.h: the music player's records: the loaded song (Module with its patterns,
// instruments and samples), the per-track sequencer state (MusicChannel) and the
// per-voice mixer state (MixChannel), and the shared tables.
#pragma once
#include "music/allocation.h"
#include "music/playback_profile.h"

#include <cstdint>

namespace kelpplay {

struct Module;
struct Player;

// ---------------------------------------------------------------------------------------
// Song data
// ---------------------------------------------------------------------------------------
struct PatternNote {
    uint8_t note;       // 0 none, 1..96 a note, 255 key-off
    uint8_t instrument; // 0 none, 1..128 (1-based)
    uint8_t volume;     // volume-column byte
    uint8_t effect;     // effect type 0..35
    uint8_t param;      // effect parameter
};

struct Pattern {
    int32_t rowCount;   // rows; cells hold rowCount x channelCount notes
    PatternNote* cells; // owned; row r, track c at r x channelCount + c
};

enum LoopMode : uint8_t { LoopNone = 1, LoopForward = 2, LoopPingPong = 4 };

constexpr int nameLength = 22; // of an instrument or a sample in the file

struct Sample {
    int16_t* data;       // owned, length + 8 samples; null when length is 0
    uint32_t length;     // in samples
    int32_t loopStart;   // in samples
    int32_t loopLength;  // in samples; loopStart + loopLength ends the playable part
    uint8_t volume;      // default volume 0..64
    int8_t finetune;     // -128..127
    uint32_t panning;    // default panning 0..255
    uint8_t bits;        // bits per sample of the file data; 16 after load
    uint8_t loopMode;    // LoopNone, LoopForward, LoopPingPong; 0 only in emptySample
    int8_t relativeNote; // semitones added to the pattern note
    char name[nameLength + 1];
};

struct EnvelopePoint {
    uint16_t tick;  // position in ticks
    uint16_t value; // 0..64 (panning: 32 is the centre)
};

// Envelope type bits.
enum : uint8_t { EnvelopeOn = 1, EnvelopeSustain = 2, EnvelopeLoop = 4 };

constexpr int maxEnvelopePoints = 12;
constexpr int maxInstrumentSamples = 16;

struct Instrument {
    int32_t sampleCount;                         // 0..16
    const Sample* samples[maxInstrumentSamples]; // below sampleCount owned, the rest &emptySample
    uint8_t sampleMap[96];                       // sample slot for each 0-based note
    EnvelopePoint volumeEnvelope[20];            // 12 from the file; the rest stay zero
    EnvelopePoint panningEnvelope[20];
    uint8_t volumePointCount, panningPointCount;
    uint8_t volumeSustain, volumeLoopStart, volumeLoopEnd;
    uint8_t panningSustain, panningLoopStart, panningLoopEnd;
    uint8_t volumeType, panningType;                              // EnvelopeOn, EnvelopeSustain, EnvelopeLoop
    uint8_t vibratoType, vibratoSweep, vibratoDepth, vibratoRate; // automatic vibrato
    uint16_t fadeout;                                             // the file's value doubled
    uint8_t volumeOnePointType, panningOnePointType;              // EnvelopeOn of a one-point envelope (its
                                                     // type above is 0), for profiles that hold it
    char name[nameLength + 1];
};

// Called instead of reading a sample's data: buffer of length x 2 + 16 zero bytes, the
// data's byte count in the file, bits per sample, instrument and sample index (0-based).
using SampleHook = void (*)(void* buffer, int32_t fileBytes, int32_t bits, int32_t instrument,
                            int32_t sample);
using TickHandler = void (*)(Player& player);

enum : uint16_t { linearFrequencies = 1 };

struct Module {
    Pattern* patterns;              // owned, patternCount records
    Instrument* instruments;        // owned, instrumentCount records
    int32_t tickSamplesLeft;        // output samples still to mix before the next tick
    int32_t samplesPerTick;         // output samples per tick, from the BPM
    int16_t songLength;             // order-table entries in use, 1..256
    int16_t restartPosition;        // order position after the last one
    int16_t channelCount;           // tracks per row, 1..32
    int32_t referencedPatternCount; // 1 + highest pattern number in the order table
    int32_t patternCount;           // larger of referencedPatternCount and the file's count
    int16_t instrumentCount;
    uint16_t flags;              // linearFrequencies
    int16_t defaultSpeed;        // ticks per row at play start
    int16_t defaultBpm;          // beats per minute at play start
    uint8_t orderTable[256];     // pattern numbers in play order
    uint8_t initialGlobalVolume; // 64
    int32_t globalVolume;        // 0..64, from initialGlobalVolume at play start
    int32_t tick;                // tick within the row
    int32_t speed;               // ticks per row
    int32_t bpm;                 // current beats per minute
    int32_t row;                 // current row
    int32_t order;               // current order position
    int32_t nextRow;             // row for the next row tick, -1 for none
    int32_t nextOrder;           // order for the next row tick, -1 for none
    int32_t elapsedMs;           // milliseconds of music mixed since play start
    TickHandler tickHandler;     // the sequencer's tick
    SampleHook sampleHook;       // optional, from loadModule
    // Moves and repeats that the effects ask for while a row plays.
    int32_t patternDelay;       // repeats of the current row still to play (EE)
    int32_t jumpOrder;          // order a position jump (B) asks for; -1 for none
    int32_t breakRow;           // row a pattern break (D) asks for; -1 for none
    int32_t loopRow;            // row a pattern loop (E6) jumps back to; -1 for none
    int32_t patternStartRow;    // row the next pattern starts at when this one ends: the last
                                // pattern loop's start row, as trackers play it
    int8_t globalVolumeChanged; // G or H changed globalVolume in this tick
    PlaybackProfile profile;    // the rules where players differ; zero-filled: the show's
    MusicMemory memory;         // the heap the song came from and goes back to
    // What the file says of itself, and what the loader found missing.
    char title[21];
    char trackerName[21];
    uint16_t version;      // 0x0104 for 1.04
    char loadWarning[160]; // empty, or what a file cut short lacks
};

// ---------------------------------------------------------------------------------------
// Playback state
// ---------------------------------------------------------------------------------------
struct MixChannel;

// Channel flags: what the voice update must recompute this tick.
enum : uint8_t { UpdateFrequency = 1, UpdateVolume = 2, UpdatePanning = 4, NoteTrigger = 8 };

struct EnvelopeState {
    int32_t tick;       // ticks since start, held at a sustain point
    int32_t point;      // index of the next point to reach
    int32_t fixedValue; // current value, 16.16
    int32_t value;      // current value as an integer
    int32_t slope;      // change of fixedValue per tick
    int8_t finished;    // non-zero after the last point
};

struct MusicChannel {
    uint8_t note;         // last 0-based note
    uint8_t flags;        // UpdateFrequency, UpdateVolume, UpdatePanning, NoteTrigger
    MixChannel* voice;    // the player's mixChannels[c] or its twin mixChannels[c + 32]
    const Sample* sample; // sample of the last note
    int32_t period;       // current period (linear: 64 units a semitone)
    int32_t volume;       // 0..64 through slides; up to 255 when set
    int32_t panning;      // 0..255 as set; slides do not clamp it
    int32_t periodOffset; // arpeggio or vibrato offset of this tick
    EnvelopeState volumeEnvelope;
    EnvelopeState panningEnvelope;
    int32_t fadeoutVolume;                             // 65536 after a reset, lowered after key-off
    int8_t keyOff;                                     // non-zero once the key is released
    uint8_t instrument;                                // 0-based instrument index
    uint8_t realNote;                                  // pattern note + relativeNote - 1
    int32_t notePeriod;                                // period of the last note
    uint8_t portaDownSpeed, portaUpSpeed, volumeSlide; // effect memories
    int32_t portaTarget;                               // tone-portamento target period
    uint8_t portaSpeed;                                // tone-portamento speed
    int8_t vibratoPosition;                            // -32..31
    uint8_t vibratoSpeed, vibratoDepth;                // 0..15
    // Effects beyond the first set and the instrument's automatic vibrato.
    int8_t finetune;                              // of the last note: its sample's, or E5's
    int32_t volumeOffset;                         // tremolo's change of this tick's volume
    int8_t tremorMute;                            // tremor holds this tick silent
    int8_t tremoloPosition;                       // -32..31, like the vibrato's
    uint8_t tremoloSpeed, tremoloDepth;           // 0..15
    uint8_t waveforms;                            // E4 in the low nibble, E7 in the high
    uint8_t glissando;                            // E3: tone portamento in semitones
    uint8_t finePortaUpSpeed, finePortaDownSpeed; // memories of E1 and E2
    uint8_t extraFineUpSpeed, extraFineDownSpeed; // memories of X1 and X2
    uint8_t fineVolumeUp, fineVolumeDown;         // memories of EA and EB
    uint8_t sampleOffset;                         // memory of 9, in 256-sample units
    uint32_t startPosition;                       // where the next triggered note starts
    uint8_t loopStartRow, loopCount;              // E6: loop start and repeats left
    uint8_t globalVolumeSlide, panningSlide;      // memories of H and P
    uint8_t multiRetrigger, retriggerTicks;       // memory of R and ticks since its last
    uint8_t tremor, tremorTicks;                  // memory of T, and its phase: bit 7 on
    uint8_t autoVibratoPosition;                  // 0..255
    int32_t autoVibratoDepth;                     // swept depth in 1/256 units
    uint8_t latchedInstrument; // 1-based instrument number read without a note, for the next note
    int8_t portaDirection;     // of the tone portamento as its note gave it: 0 still, 1 down, 2 up
    int8_t pitchSetBack;       // the last row played an arpeggio or the effect column's vibrato,
                               // whose pitch the next row sets back to the period
};

struct MixChannel {
    int32_t index;                           // own slot in mixChannels
    int32_t volume;                          // combined volume, normally 0..127
    int32_t panning;                         // final panning 0..255
    const Sample* sample;                    // null: silent
    int32_t leftVolume;                      // target gain of the left output sample
    int32_t rightVolume;                     // target gain of the right output sample
    int32_t position;                        // integer play position in samples
    uint32_t positionFraction;               // fraction, 1/2^32
    uint32_t stepFraction;                   // fractional advance per output frame
    int32_t step;                            // integer advance per output frame
    int32_t direction;                       // 1 forward, 2 backward
    int32_t rampLeftTarget, rampRightTarget; // targets the current ramp was set up for
    int32_t currentLeft, currentRight;       // gains being applied, x 256
    float leftRampStep, rightRampStep;       // gain change per frame during a ramp
    int32_t rampSamplesLeft;                 // frames left in the ramp
};

// Fine voice volumes (a profile's switch) count 256 steps for each of the show's.
constexpr int32_t fineVolumeSteps = 256;

constexpr int musicChannelCount = 32;
constexpr int mixChannelCount = 64;

extern const Sample emptySample;         // all zero
extern const Instrument emptyInstrument; // all zero

} // namespace kelpplay
