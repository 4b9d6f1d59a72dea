// show_driver.cpp: runFrame (clock and statistics, music start, position read-back, the
// scene switch, the timed curves, the two passes) and the timed-event starters.
#include "show/show_driver.h"

#include <cmath>

#include "music/playback.h"
#include "show/layers/layer_pass.h"
#include "show/overlays.h"
#include "show/render_setup.h"
#include "show/scene_table.h"
#include "show/show_inputs.h"
#include "show/show_music.h"
#include "show/show_state.h"

namespace {

void startEvent(uint8_t* active, float* startTime)
{
    *active = 1;
    *startTime = show().showTime;
}

} // namespace

// The four starters differ only in their event.
// clang-format off
void startFlash() { startEvent(&show().flashLayer, &show().flashStartTime); }
void startZoom() { startEvent(&show().zoomActive, &show().zoomStartTime); }
void startOffbeatPulse() { startEvent(&show().offbeatPulseActive, &show().offbeatPulseStartTime); }
void startBeatPulse() { startEvent(&show().beatPulseActive, &show().beatPulseStartTime); }
// clang-format on

namespace {

void updateClock(Show& state)
{
    state.frameCount += 1;
    float seconds = 0.0f;
    if (frameClock != nullptr && frameClock(&seconds)) {
        state.prevFrameTime = state.frameTime;
        state.frameTime = seconds;
    }
    state.showTime = state.frameTime * 100.0f * showPi / 180.0f;
    float fps = 1.0f / (state.frameTime - state.prevFrameTime);
    // A zero or negative interval, or an absurd rate, is recorded as 0.
    if (!(fps >= 0.0f) || fps > fpsCeiling) {
        fps = 0.0f;
    }
    state.fps = fps;
    state.fpsSum += fps;
    state.fpsAverage = state.fpsSum / static_cast<float>(state.frameCount);
    if (fps < state.fpsMin) {
        state.fpsMin = fps;
    }
    if (fps > state.fpsMax) {
        state.fpsMax = fps;
    }
}

void startMusicWhenDue(Show& state)
{
    if (state.frameTime > loadingBarsDelay) {
        state.loadingBarsLayer = 1;
    }
    if (state.frameTime > musicStartDelay) {
        state.loadingBarsLayer = 0;
        state.musicStarted = 1;
        startPlayback(showPlayer(), song);
        state.patternStartTime = state.frameTime;
    }
}

// Reads the heard position; true when the driver has moved on to a new row.
bool followMusic(Show& state)
{
    state.musicTime = playedTimeMs(showPlayer());
    state.prevMusicRow = state.musicRow;
    state.musicRow = playedRow(showPlayer());
    // Only the next row, or a fall back to an earlier one, is followed.
    if (state.musicRow > state.prevMusicRow + 1) {
        state.musicRow = state.prevMusicRow;
    }
    return state.musicRow != state.prevMusicRow;
}

void startRowEvents(Show& state)
{
    if (state.musicRow == 0) {
        state.patternDuration = (state.frameTime - state.patternStartTime) * 1000.0f;
        state.patternStartTime = state.frameTime;
        state.musicOrder = playedOrder(showPlayer());
    }
    if (state.musicOrder > 1) {
        if (state.musicRow % 4 == 0) {
            startBeatPulse();
        }
        if (state.musicRow % 8 == 4) {
            startOffbeatPulse();
        }
    }
    if (state.musicRow % 4 == 0) {
        state.cursorBlink = !state.cursorBlink;
    }
}

// A pulse falls from 1 to 0 over a quarter sine of phase = rate x elapsed.
void updatePulse(uint8_t* active, float startTime, float rate, float* value)
{
    if (!*active) {
        return;
    }
    const float phase = rate * (show().showTime - startTime);
    *value = 1.0f - std::sin(phase);
    if (phase > halfPi) {
        *value = 0.0f;
        *active = 0;
    }
}

void updateFieldOfView(Show& state)
{
    state.fieldOfView = defaultFieldOfView;
    if (!state.zoomActive) {
        return;
    }
    const float phase = 0.25f * (state.showTime - state.zoomStartTime);
    state.fieldOfView = std::sin(phase) * defaultFieldOfView - defaultFieldOfView + state.fieldOfView;
    if (phase > halfPi) {
        state.zoomActive = 0;
    }
}

} // namespace

bool runFrame()
{
    Show& state = show();
    updateClock(state);
    if (!state.musicStarted) {
        startMusicWhenDue(state);
    }
    if (state.musicStarted && followMusic(state)) {
        startRowEvents(state);
        switchScene(state.musicOrder, state.musicRow);
    }
    updatePulse(&state.offbeatPulseActive, state.offbeatPulseStartTime, 2.0f, &state.offbeatPulse);
    updatePulse(&state.beatPulseActive, state.beatPulseStartTime, 3.0f, &state.beatPulse);
    drawFrame();
    return true;
}

void drawFrame()
{
    Show& state = show();
    RenderPath& path = renderPath();
    path.clear(state.clearColor[0], state.clearColor[1], state.clearColor[2]);
    path.setTexturing(true);
    path.setBlending(true);
    updateFieldOfView(state);
    setPerspective(screenWidth, screenHeight);
    if (texturesEnabled) {
        path.bindTexture(glowTexture);
    }
    draw3DLayers();
    setOrtho(screenWidth, screenHeight);
    drawOverlays();
}
