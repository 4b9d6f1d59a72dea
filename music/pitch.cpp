// pitch.cpp: linear and Amiga periods of notes, periods to frequencies, and frequencies
// to 32.32 steps.
#include "music/pitch.h"

#include <algorithm>
#include <cmath>

namespace kelpplay {

namespace {
constexpr int32_t lowestFrequency = 100;
constexpr double amigaConstant = 14317056.0;
constexpr double amigaConstant8363 = 8363.0 * 1712;
constexpr float linearBasePeriod = 4608.0f;
constexpr float periodsPerOctave = 768.0f;
constexpr double linearBaseFrequency = 8363.0;
constexpr int32_t highestNote = 119; // B-9

// The XM format's Amiga periods of one octave, 8 finetune steps a semitone, from a
// semitone below C (finetune -128) up to B with finetune +112.
constexpr int32_t amigaPeriods[96] = {
    907, 900, 894, 887, 881, 875, 868, 862, 856, 850, 844, 838, 832, 826, 820, 814, 808, 802, 796, 791,
    785, 779, 774, 768, 762, 757, 752, 746, 741, 736, 730, 725, 720, 715, 709, 704, 699, 694, 689, 684,
    678, 675, 670, 665, 660, 655, 651, 646, 640, 636, 632, 628, 623, 619, 614, 610, 604, 601, 597, 592,
    588, 584, 580, 575, 570, 567, 563, 559, 555, 551, 547, 543, 538, 535, 532, 528, 524, 520, 516, 513,
    508, 505, 502, 498, 494, 491, 487, 484, 480, 477, 474, 470, 467, 463, 460, 457};

// FT2's linear frequency of a 16-bit period: octaves counted down from period 9216 (C-10),
// whose shift wraps around past the lowest one, so that a period slid down far enough plays
// high again.
double sixteenBitLinearFrequency(int32_t period)
{
    const int32_t fromTop = (9216 - (period & 0xFFFF)) & 0xFFFF;
    const int32_t octave = fromTop / 768;
    const int32_t shift = (14 - octave) & 31;
    return linearBaseFrequency * 256 * std::exp2((fromTop % 768) / 768.0 - shift);
}

// Table entry i of octave 0, continuing into the next octave (half the period) past the end.
int32_t amigaEntry(int32_t i)
{
    return i < 96 ? amigaPeriods[i] * 2 : amigaPeriods[i - 96];
}
} // namespace

int32_t linearNotePeriod(uint8_t realNote, int8_t finetune)
{
    return 7680 - 64 * realNote - finetune / 2;
}

int32_t amigaNotePeriod(int32_t realNote, int8_t finetune)
{
    const int32_t note = std::clamp(realNote, 0, highestNote);
    const int32_t fine = finetune + 128; // 0..255: 16 per table step, from a semitone down
    const int32_t index = note % 12 * 8 + fine / 16;
    const int32_t part = fine % 16;
    const int32_t interpolated = amigaEntry(index) * (16 - part) + amigaEntry(index + 1) * part;
    // x 16 for the fine part, x 16 for the player's period units (C-4 is 1712)
    return interpolated >> (note / 12);
}

int32_t notePeriod(bool linear, uint8_t realNote, int8_t finetune)
{
    return linear ? linearNotePeriod(realNote, finetune) : amigaNotePeriod(realNote, finetune);
}

int32_t nearestNote(bool linear, int32_t period, int8_t finetune, bool halfwayDown)
{
    // Periods fall as notes rise: find the first note at or above the period's pitch.
    int32_t low = 0;
    int32_t high = highestNote;
    while (low < high) {
        const int32_t middle = (low + high) / 2;
        if (notePeriod(linear, static_cast<uint8_t>(middle), finetune) > period)
            low = middle + 1;
        else
            high = middle;
    }
    if (low > 0) {
        const int32_t above = notePeriod(linear, static_cast<uint8_t>(low), finetune);
        const int32_t below = notePeriod(linear, static_cast<uint8_t>(low - 1), finetune);
        if (below - period < period - above || (halfwayDown && below - period == period - above))
            return low - 1;
    }
    return low;
}

int32_t periodToFrequency(int32_t period, int32_t offset, bool linear, int32_t rate, bool amigaC4At8363,
                          bool sixteenBitPeriods)
{
    const double p = static_cast<double>(period);
    const double o = static_cast<double>(offset);
    double frequency;
    if (linear && sixteenBitPeriods)
        frequency = sixteenBitLinearFrequency(period - offset);
    else if (linear)
        frequency = linearBaseFrequency * std::pow(2.0, (linearBasePeriod - p + o) / periodsPerOctave);
    else
        frequency =
            p + o == 0 ? 0 : std::trunc((amigaC4At8363 ? amigaConstant8363 : amigaConstant) / (p + o));
    // Bounded before the conversion: the step must stay below 256 samples per frame.
    const double highest = 256.0 * rate - 1;
    const double lowest = linear && sixteenBitPeriods ? 0.0 : double{lowestFrequency};
    return static_cast<int32_t>(std::clamp(std::trunc(frequency), lowest, highest));
}

void setVoiceStep(MixChannel* voice, int32_t frequency, int32_t rate)
{
    voice->step = frequency / rate;
    voice->stepFraction =
        static_cast<uint32_t>((static_cast<uint64_t>(frequency % rate) << 32) / static_cast<uint64_t>(rate));
}

} // namespace kelpplay
