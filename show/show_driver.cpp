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
    *startTime = showTime;
}

} // namespace

// The four starters differ only in their event.
// clang-format off
void startFlash() { startEvent(&flashLayer, &flashStartTime); }
void startZoom() { startEvent(&zoomActive, &zoomStartTime); }
void startOffbeatPulse() { startEvent(&offbeatPulseActive, &offbeatPulseStartTime); }
void startBeatPulse() { startEvent(&beatPulseActive, &beatPulseStartTime); }
// clang-format on

namespace {

void updateClock()
{
    frameCount += 1;
    float seconds = 0.0f;
    if (frameClock != nullptr && frameClock(&seconds)) {
        prevFrameTime = frameTime;
        frameTime = seconds;
    }
    showTime = frameTime * 100.0f * showPi / 180.0f;
    fps = 1.0f / (frameTime - prevFrameTime);
    // A zero or negative interval, or an absurd rate, is recorded as 0.
    if (!(fps >= 0.0f) || fps > fpsCeiling) {
        fps = 0.0f;
    }
    fpsSum += fps;
    fpsAverage = fpsSum / static_cast<float>(frameCount);
    if (fps < fpsMin) {
        fpsMin = fps;
    }
    if (fps > fpsMax) {
        fpsMax = fps;
    }
}

void startMusicWhenDue()
{
    if (frameTime > loadingBarsDelay) {
        loadingBarsLayer = 1;
    }
    if (frameTime > musicStartDelay) {
        loadingBarsLayer = 0;
        musicStarted = 1;
        startPlayback(showPlayer(), song);
        patternStartTime = frameTime;
    }
}

// Reads the heard position; true when the driver has moved on to a new row.
bool followMusic()
{
    musicTime = playedTimeMs(showPlayer());
    prevMusicRow = musicRow;
    musicRow = playedRow(showPlayer());
    // Only the next row, or a fall back to an earlier one, is followed.
    if (musicRow > prevMusicRow + 1) {
        musicRow = prevMusicRow;
    }
    return musicRow != prevMusicRow;
}

void startRowEvents()
{
    if (musicRow == 0) {
        patternDuration = (frameTime - patternStartTime) * 1000.0f;
        patternStartTime = frameTime;
        musicOrder = playedOrder(showPlayer());
    }
    if (musicOrder > 1) {
        if (musicRow % 4 == 0) {
            startBeatPulse();
        }
        if (musicRow % 8 == 4) {
            startOffbeatPulse();
        }
    }
    if (musicRow % 4 == 0) {
        cursorBlink = !cursorBlink;
    }
}

// A pulse falls from 1 to 0 over a quarter sine of phase = rate x elapsed.
void updatePulse(uint8_t* active, float startTime, float rate, float* value)
{
    if (!*active) {
        return;
    }
    const float phase = rate * (showTime - startTime);
    *value = 1.0f - std::sin(phase);
    if (phase > halfPi) {
        *value = 0.0f;
        *active = 0;
    }
}

void updateFieldOfView()
{
    fieldOfView = defaultFieldOfView;
    if (!zoomActive) {
        return;
    }
    const float phase = 0.25f * (showTime - zoomStartTime);
    fieldOfView = std::sin(phase) * defaultFieldOfView - defaultFieldOfView + fieldOfView;
    if (phase > halfPi) {
        zoomActive = 0;
    }
}

} // namespace

bool runFrame()
{
    updateClock();
    if (!musicStarted) {
        startMusicWhenDue();
    }
    if (musicStarted && followMusic()) {
        startRowEvents();
        switchScene(musicOrder, musicRow);
    }
    updatePulse(&offbeatPulseActive, offbeatPulseStartTime, 2.0f, &offbeatPulse);
    updatePulse(&beatPulseActive, beatPulseStartTime, 3.0f, &beatPulse);
    drawFrame();
    return true;
}

void drawFrame()
{
    RenderPath& path = renderPath();
    path.clear(clearColor[0], clearColor[1], clearColor[2]);
    path.setTexturing(true);
    path.setBlending(true);
    updateFieldOfView();
    setPerspective(screenWidth, screenHeight);
    if (texturesEnabled) {
        path.bindTexture(glowTexture);
    }
    draw3DLayers();
    setOrtho(screenWidth, screenHeight);
    drawOverlays();
}
