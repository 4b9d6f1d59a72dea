// show_state.h: the show's state, one object: clock and frame statistics, music
// synchronisation, the layer flags, the scene's colours and message, the timed events and
// the 2D layout. Main thread only.
#pragma once
#include <cstdint>

#include "show/overlay_layout.h"
#include "show/texts.h"

// ---------------------------------------------------------------------------------------
// Constants
// ---------------------------------------------------------------------------------------
constexpr float loadingBarsDelay = 1.0f;                   // seconds until the loading bars
constexpr float musicStartDelay = loadingBarsDelay + 2.0f; // seconds until the music
constexpr float defaultFieldOfView = 70.0f;                // degrees
constexpr float fpsCeiling = 1000.0f;                      // rates above this count as 0
constexpr float fpsMinReset = 32768.0f;                    // fpsMin after a reset
constexpr float showPi = 3.14159274f;                      // pi as a float
constexpr float halfPi = 1.57079637f;                      // end phase of the curves

// When frame n is drawn at n / fps seconds (a capture), the moment of the frame that starts
// the music: the first one after musicStartDelay.
double musicStartSeconds(int32_t fps);

// Every member starts at the value the program starts with.
struct Show {
    // -----------------------------------------------------------------------------------
    // Clock and statistics
    // -----------------------------------------------------------------------------------
    float frameTime = 0.0f;     // seconds on frameTimer, read once per frame
    float prevFrameTime = 0.0f; // frameTime of the previous frame
    float showTime = 0.0f;      // animation time: frameTime x 100 x pi / 180
    int32_t frameCount = 0;     // frames since start or since the last statistics reset
    float fps = 0.0f;           // rate of the last frame
    float fpsSum = 0.0f;        // sum of fps since the last reset
    float fpsAverage = 0.0f;    // fpsSum / frameCount
    float fpsMin = fpsMinReset; // lowest fps
    float fpsMax = 0.0f;        // highest fps

    // -----------------------------------------------------------------------------------
    // Music synchronisation
    // -----------------------------------------------------------------------------------
    uint8_t musicStarted = 0;      // playback has been started
    float patternStartTime = 0.0f; // frameTime at the music start, then at the last row 0
    float patternDuration = 0.0f;  // milliseconds between the last two row-0 sightings
    int32_t musicTime = 0;         // milliseconds of the block being heard
    int32_t musicOrder = -1;       // followed order; -1 before the first report
    int32_t musicRow = -1;         // followed row; -1 before the first report
    int32_t prevMusicRow = 0;      // musicRow of the previous frame
    int32_t orderOnePasses = -1;   // loopCount: times order 1 has begun, minus one ("loop=")

    // -----------------------------------------------------------------------------------
    // Layer flags (on = drawn)
    // -----------------------------------------------------------------------------------
    // 3D, set by the scene table
    uint8_t starDomeLayer = 0;
    uint8_t globeLayer = 0;
    uint8_t triangleTrioLayer = 0;
    uint8_t spiralTowerLayer = 0;
    uint8_t cubeShellLayer = 0;
    uint8_t pulseLatticeLayer = 0;
    uint8_t waveLatticeLayer = 0;
    uint8_t mapGridLayer = 0;
    uint8_t particleTunnelLayer = 0;
    uint8_t logoRingLayer = 0;
    uint8_t logoExtrudeLayer = 0;
    // 2D, set by the scene table
    uint8_t sideLogoLayer = 0;
    uint8_t edgeShadeLayer = 0;
    uint8_t pirateLayer = 0;
    uint8_t creditsLayer = 0;
    uint8_t badgeLayer = 0;
    uint8_t nameStripLayer = 0;
    // 2D, set elsewhere
    uint8_t loadingBarsLayer = 0; // from loadingBarsDelay until the music starts
    uint8_t bootScreenLayer = 1;  // on from the start, never cleared
    uint8_t flashLayer = 0;       // set by startFlash, cleared by the flash layer
    uint8_t debugPanelLayer = 0;  // F1
    uint8_t scanlineLayer = 1;    // F3

    // -----------------------------------------------------------------------------------
    // Scene
    // -----------------------------------------------------------------------------------
    float clearColor[3] = {0.375f, 0.28125f, 0.34375f};     // red, green, blue
    float fogColor[4] = {0.375f, 0.28125f, 0.34375f, 1.0f}; // red, green, blue, alpha
    float sceneBaseColor[3] = {0.375f, 0.28125f, 0.34375f}; // clearColor at the last scene switch
    float fieldOfView = defaultFieldOfView;                 // degrees, vertical

    const char* currentMessage = bootBanner; // the text the boot screen types
    float textStartTime = 0.0f;              // showTime when typing of currentMessage began
    float sceneStartTime = 0.0f;             // showTime of the last scene switch (not order 1)
    uint8_t cursorBlink = 1;                 // inverted every 4th row

    // -----------------------------------------------------------------------------------
    // Timed events (start times in showTime units)
    // -----------------------------------------------------------------------------------
    float flashStartTime = 0.0f;
    uint8_t zoomActive = 0;
    float zoomStartTime = 0.0f;
    uint8_t offbeatPulseActive = 0;
    float offbeatPulseStartTime = 0.0f;
    float offbeatPulse = 0.0f; // 1 at the start, falls to 0 over a quarter sine
    uint8_t beatPulseActive = 0;
    float beatPulseStartTime = 0.0f;
    float beatPulse = 0.0f;

    // -----------------------------------------------------------------------------------
    // 2D layout, for the screen of the last window creation
    // -----------------------------------------------------------------------------------
    OverlayLayout layout;
};

// The show's one state, which every part of the show reads and the driver moves on.
Show& show();

// A layer's flag in the show, as the layer, overlay and scene tables name it: show().*flag.
using LayerFlag = uint8_t Show::*;

// Puts the show back to where the program starts (tests, benchmarks), its layout too: a
// caller that draws lays it out again for its screen.
void resetShowState();
