// test_volumes.cpp: the fader scales the volumes a pattern sets and nothing else.
#include <gtest/gtest.h>

#include "tools/songgen/score.h"
#include "tools/songgen/volumes.h"

using namespace songgen;

namespace {

constexpr uint8_t volumeSlideDown = 0x62; // a volume-column command other than set-volume

// Row 0: a note at 40 with panning; row 1: set-volume effect 48; row 2: a note without a
// volume; row 3: a volume slide in the volume column.
XmPattern mixedCells()
{
    XmPattern pattern = makeXmPattern(4, 1);
    writeNote(pattern, 0, 0, noteNumber("C-4"), 1, 40, setPanningEffect, 200);
    writeEffect(pattern, 0, 1, setVolumeEffect, 48);
    writeNote(pattern, 0, 2, noteNumber("E-4"), 1);
    pattern.at(3, 0).volume = volumeSlideDown;
    return pattern;
}

} // namespace

TEST(Volumes, HalvingScalesTheVolumeColumnAndTheSetVolumeEffectOnly)
{
    XmPattern pattern = mixedCells();
    scaleVolumes(pattern, -6.0206);
    EXPECT_EQ(pattern.at(0, 0).volume, volumeColumn(20));
    EXPECT_EQ(pattern.at(0, 0).param, 200) << "the panning stays";
    EXPECT_EQ(pattern.at(1, 0).param, 24);
    EXPECT_EQ(pattern.at(2, 0).volume, 0) << "a note without a volume keeps its sample's";
    EXPECT_EQ(pattern.at(3, 0).volume, volumeSlideDown);
}

TEST(Volumes, ZeroDecibelsChangesNothingAndGainStopsAtFullVolume)
{
    XmPattern unchanged = mixedCells();
    scaleVolumes(unchanged, 0.0);
    EXPECT_EQ(unchanged.at(0, 0).volume, volumeColumn(40));
    EXPECT_EQ(unchanged.at(1, 0).param, 48);

    XmPattern raised = mixedCells();
    scaleVolumes(raised, 6.0);
    EXPECT_EQ(raised.at(0, 0).volume, volumeColumn(64));
    EXPECT_EQ(raised.at(1, 0).param, 64);
}
