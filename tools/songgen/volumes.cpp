// volumes.cpp: the fader over a pattern's volumes.
#include "tools/songgen/volumes.h"

#include <algorithm>
#include <cmath>

#include "tools/songgen/score.h"

namespace songgen {

namespace {

// Volume-column bytes outside this range hold other commands and are left alone. A set byte b
// stands for volume b - 0x10.
constexpr uint8_t firstSetVolume = 0x10; // volume-column bytes 0x10..0x50 set 0..64
constexpr uint8_t lastSetVolume = 0x50;

int scaled(int volume, double gain)
{
    // Rounds to the nearest step, then clamps. So +6 dB on 40 gives 64 rather than 80, and the
    // loudest parts flatten at the top.
    return std::clamp(static_cast<int>(std::lround(volume * gain)), 0, 64);
}

} // namespace

void scaleVolumes(XmPattern& pattern, double gainDb)
{
    // Turns decibels into an amplitude ratio: +6 dB gives about 2.0, so a volume of 20 becomes 40,
    // and -6 dB about halves it.
    const double gain = std::pow(10.0, gainDb / 20);
    for (XmCell& cell : pattern.cells) {
        if (cell.volume >= firstSetVolume && cell.volume <= lastSetVolume)
            cell.volume = volumeColumn(scaled(cell.volume - firstSetVolume, gain));
        if (cell.effect == setVolumeEffect)
            cell.param = static_cast<uint8_t>(scaled(cell.param, gain));
    }
}

} // namespace songgen
