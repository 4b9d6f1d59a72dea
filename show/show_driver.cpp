// show_driver.cpp: runFrame and the timed-event starters.
// Depends on: show_state, render_setup, overlays, the 3D layer pass, app/frame_timer.
#include "show/show_driver.h"

#include <GL/gl.h>

#include "app/frame_timer.h"
#include "app/gl_window.h"
#include "show/layers/layer_pass.h"
#include "show/overlays.h"
#include "show/render_setup.h"
#include "show/show_state.h"

void startFlash() {
    flashLayer = 1;
    flashStartTime = showTime;
}

void startZoom() {
    zoomActive = 1;
    zoomStartTime = showTime;
}

void startOffbeatPulse() {
    offbeatPulseActive = 1;
    offbeatPulseStartTime = showTime;
}

void startBeatPulse() {
    beatPulseActive = 1;
    beatPulseStartTime = showTime;
}

bool runFrame() {
    frameCount += 1;
    if (frameTimer) {
        frameTimer->update();
        prevFrameTime = frameTime;
        frameTime = frameTimer->elapsedSeconds;
    }
    showTime = frameTime * 100.0f * showPi / 180.0f;
    glClearColor(clearColor[0], clearColor[1], clearColor[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    setPerspective(screenWidth, screenHeight);
    draw3DLayers();
    setOrtho(screenWidth, screenHeight);
    drawOverlays();
    return true;
}
