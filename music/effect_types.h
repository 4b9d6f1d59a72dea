// effect_types.h: the XM effect numbers, the sub-effects of effect E and the volume
// column's command ranges, named once for the player, its tests and the XM writer.
#pragma once
#include <cstdint>

namespace kelpplay {

// A pattern cell's effect type; the letter is how trackers show it.
enum EffectType : uint8_t {
    EffectArpeggio = 0,                  // 0xy
    EffectPortamentoUp = 1,              // 1xx
    EffectPortamentoDown = 2,            // 2xx
    EffectTonePortamento = 3,            // 3xx
    EffectVibrato = 4,                   // 4xy
    EffectTonePortamentoVolumeSlide = 5, // 5xy
    EffectVibratoVolumeSlide = 6,        // 6xy
    EffectTremolo = 7,                   // 7xy
    EffectSetPanning = 8,                // 8xx
    EffectSampleOffset = 9,              // 9xx
    EffectVolumeSlide = 10,              // Axy
    EffectPositionJump = 11,             // Bxx
    EffectSetVolume = 12,                // Cxx
    EffectPatternBreak = 13,             // Dxy
    EffectExtended = 14,                 // Exy: x selects an ExtendedEffect
    EffectSpeedTempo = 15,               // Fxx
    EffectGlobalVolume = 16,             // Gxx
    EffectGlobalVolumeSlide = 17,        // Hxy
    EffectKeyOff = 20,                   // Kxx
    EffectEnvelopePosition = 21,         // Lxx
    EffectPanningSlide = 25,             // Pxy
    EffectMultiRetrigger = 27,           // Rxy
    EffectTremor = 29,                   // Txy
    EffectExtraFinePortamento = 33,      // Xxy: x is 1 (up) or 2 (down)
};

// The high nibble of an E effect's parameter.
enum ExtendedEffect : uint8_t {
    ExtendedFinePortamentoUp = 0x1, // E1y
    ExtendedFinePortamentoDown,     // E2y
    ExtendedGlissando,              // E3y
    ExtendedVibratoWaveform,        // E4y
    ExtendedFinetune,               // E5y
    ExtendedPatternLoop,            // E6y
    ExtendedTremoloWaveform,        // E7y
    ExtendedRetrigger = 0x9,        // E9y
    ExtendedFineVolumeUp,           // EAy
    ExtendedFineVolumeDown,         // EBy
    ExtendedNoteCut,                // ECy
    ExtendedNoteDelay,              // EDy
    ExtendedPatternDelay,           // EEy
};

// The high nibble of a volume-column byte (0x10..0x50 set the volume).
enum VolumeCommand : uint8_t {
    VolumeSlideDown = 0x6,   // 6x
    VolumeSlideUp,           // 7x
    VolumeFineDown,          // 8x
    VolumeFineUp,            // 9x
    VolumeVibratoSpeed,      // Ax
    VolumeVibrato,           // Bx
    VolumeSetPanning,        // Cx
    VolumePanningSlideLeft,  // Dx
    VolumePanningSlideRight, // Ex
    VolumeTonePortamento,    // Fx
};

// Extra-fine portamento directions (the high nibble of X's parameter).
enum : uint8_t { ExtraFineUp = 1, ExtraFineDown = 2 };

// The high and low nibble of an effect parameter or a volume-column byte.
constexpr uint8_t highNibble(uint8_t value)
{
    return value >> 4;
}
constexpr uint8_t lowNibble(uint8_t value)
{
    return value & 15;
}

// Whether a cell's effect moves the song: a jump, a break, a pattern loop or delay, a new
// speed or tempo. A track that is muted must keep these for the song to take its course.
constexpr bool movesTheSong(uint8_t effect, uint8_t param)
{
    if (effect == EffectExtended)
        return highNibble(param) == ExtendedPatternLoop || highNibble(param) == ExtendedPatternDelay;
    return effect == EffectPositionJump || effect == EffectPatternBreak || effect == EffectSpeedTempo;
}

} // namespace kelpplay
