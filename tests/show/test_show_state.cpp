// Tests for the show's state (show/show_state.cpp): the values the program starts with, which
// a reset brings back from anything a run has left.
#include <gtest/gtest.h>

#include <cstring>

#include "show/layers/layer_table.h"
#include "show/overlays.h"
#include "show/show_state.h"
#include "show/texts.h"

namespace {

TEST(ShowState, AResetBringsBackTheValuesTheProgramStartsWith)
{
    Show& state = show();
    std::memset(static_cast<void*>(&state), 0x5a, sizeof state); // every member away from its start value
    resetShowState();

    EXPECT_EQ(state.frameTime, 0.0f);
    EXPECT_EQ(state.showTime, 0.0f);
    EXPECT_EQ(state.frameCount, 0);
    EXPECT_EQ(state.fpsSum, 0.0f);
    EXPECT_EQ(state.fpsMin, 32768.0f);
    EXPECT_EQ(state.fpsMax, 0.0f);

    EXPECT_FALSE(state.musicStarted);
    EXPECT_EQ(state.musicOrder, -1);
    EXPECT_EQ(state.musicRow, -1);
    EXPECT_EQ(state.orderOnePasses, -1);

    for (const Layer3D& layer : layerTable)
        EXPECT_FALSE(state.*layer.flag) << layer.name;
    for (const OverlayLayer& layer : overlayTable) {
        const bool startsOn = layer.flag == &Show::bootScreenLayer || layer.flag == &Show::scanlineLayer;
        EXPECT_EQ(state.*layer.flag != 0, startsOn) << layer.name;
    }

    const float startColor[3] = {0.375f, 0.28125f, 0.34375f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(state.clearColor[i], startColor[i]);
        EXPECT_EQ(state.fogColor[i], startColor[i]);
        EXPECT_EQ(state.sceneBaseColor[i], startColor[i]);
    }
    EXPECT_EQ(state.fogColor[3], 1.0f);
    EXPECT_EQ(state.fieldOfView, 70.0f);
    EXPECT_EQ(state.currentMessage, bootBanner);
    EXPECT_TRUE(state.cursorBlink);

    EXPECT_FALSE(state.zoomActive);
    EXPECT_FALSE(state.offbeatPulseActive);
    EXPECT_FALSE(state.beatPulseActive);
    EXPECT_EQ(state.offbeatPulse, 0.0f);
    EXPECT_EQ(state.beatPulse, 0.0f);

    EXPECT_EQ(state.layout.pixelScale, 1); // until a window lays the screen out
    EXPECT_EQ(state.layout.overlayWidth, 0);
}

} // namespace
