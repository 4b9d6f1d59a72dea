// show_state.cpp: the show driver's globals with their start values.
#include "show/show_state.h"

#include "show/layers/layer_table.h"
#include "show/overlays.h"
#include "show/texts.h"

#include <cmath>

double musicStartSeconds(int32_t fps)
{
    return (std::floor(static_cast<double>(musicStartDelay) * fps) + 1) / fps;
}

float frameTime = 0.0f;
float prevFrameTime = 0.0f;
float showTime = 0.0f;
int32_t frameCount = 0;
float fps = 0.0f;
float fpsSum = 0.0f;
float fpsAverage = 0.0f;
float fpsMin = fpsMinReset;
float fpsMax = 0.0f;

uint8_t musicStarted = 0;
float patternStartTime = 0.0f;
float patternDuration = 0.0f;
int32_t musicTime = 0;
int32_t musicOrder = -1;
int32_t musicRow = -1;
int32_t prevMusicRow = 0;
int32_t orderOnePasses = -1;

uint8_t sideLogoLayer = 0;
uint8_t edgeShadeLayer = 0;
uint8_t pirateLayer = 0;
uint8_t creditsLayer = 0;
uint8_t badgeLayer = 0;
uint8_t nameStripLayer = 0;
uint8_t loadingBarsLayer = 0;
uint8_t bootScreenLayer = 1;
uint8_t flashLayer = 0;
uint8_t debugPanelLayer = 0;
uint8_t scanlineLayer = 1;

float clearColor[3] = {0.375f, 0.28125f, 0.34375f};
float fogColor[4] = {0.375f, 0.28125f, 0.34375f, 1.0f};
float sceneBaseColor[3] = {0.375f, 0.28125f, 0.34375f};
float fieldOfView = defaultFieldOfView;
const char* currentMessage = bootBanner;
float textStartTime = 0.0f;
float sceneStartTime = 0.0f;
uint8_t cursorBlink = 1;

float flashStartTime = 0.0f;
uint8_t zoomActive = 0;
float zoomStartTime = 0.0f;
uint8_t offbeatPulseActive = 0;
float offbeatPulseStartTime = 0.0f;
float offbeatPulse = 0.0f;
uint8_t beatPulseActive = 0;
float beatPulseStartTime = 0.0f;
float beatPulse = 0.0f;

void resetShowState()
{
    frameTime = prevFrameTime = showTime = 0.0f;
    frameCount = 0;
    fps = fpsSum = fpsAverage = fpsMax = 0.0f;
    fpsMin = fpsMinReset;
    musicStarted = 0;
    patternStartTime = patternDuration = 0.0f;
    musicTime = 0;
    musicOrder = musicRow = orderOnePasses = -1;
    prevMusicRow = 0;
    for (const Layer3D& layer : layerTable) {
        *layer.flag = 0;
    }
    for (const OverlayLayer& layer : overlayTable) {
        *layer.flag = 0;
    }
    bootScreenLayer = scanlineLayer = 1;
    const float startColor[3] = {0.375f, 0.28125f, 0.34375f};
    for (int i = 0; i < 3; ++i) {
        clearColor[i] = fogColor[i] = sceneBaseColor[i] = startColor[i];
    }
    fogColor[3] = 1.0f;
    fieldOfView = defaultFieldOfView;
    currentMessage = bootBanner;
    textStartTime = sceneStartTime = 0.0f;
    cursorBlink = 1;
    flashStartTime = zoomStartTime = offbeatPulseStartTime = beatPulseStartTime = 0.0f;
    zoomActive = offbeatPulseActive = beatPulseActive = 0;
    offbeatPulse = beatPulse = 0.0f;
}
