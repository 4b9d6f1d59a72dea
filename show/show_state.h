// show_state.h: the show driver's globals: clock and frame statistics, music
// synchronisation, the 2D layer flags, the scene's colours and message, and the timed
// events. Main thread only.
#pragma once
#include <cstdint>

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

// ---------------------------------------------------------------------------------------
// Clock and statistics
// ---------------------------------------------------------------------------------------
extern float frameTime;     // seconds on frameTimer, read once per frame
extern float prevFrameTime; // frameTime of the previous frame
extern float showTime;      // animation time: frameTime x 100 x pi / 180
extern int32_t frameCount;  // frames since start or since the last statistics reset
extern float fps;           // rate of the last frame
extern float fpsSum;        // sum of fps since the last reset
extern float fpsAverage;    // fpsSum / frameCount
extern float fpsMin;        // lowest fps
extern float fpsMax;        // highest fps

// ---------------------------------------------------------------------------------------
// Music synchronisation
// ---------------------------------------------------------------------------------------
extern uint8_t musicStarted;   // playback has been started
extern float patternStartTime; // frameTime at the music start, then at the last row 0
extern float patternDuration;  // milliseconds between the last two row-0 sightings
extern int32_t musicTime;      // milliseconds of the block being heard
extern int32_t musicOrder;     // followed order; -1 before the first report
extern int32_t musicRow;       // followed row; -1 before the first report
extern int32_t prevMusicRow;   // musicRow of the previous frame
extern int32_t orderOnePasses; // loopCount: times order 1 has begun, minus one ("loop=")

// ---------------------------------------------------------------------------------------
// 2D layer flags (on = drawn); each 3D layer keeps its flag in its own file
// ---------------------------------------------------------------------------------------
// set by the scene table
extern uint8_t sideLogoLayer;
extern uint8_t edgeShadeLayer;
extern uint8_t pirateLayer;
extern uint8_t creditsLayer;
extern uint8_t badgeLayer;
extern uint8_t nameStripLayer;
// 2D, set elsewhere
extern uint8_t loadingBarsLayer; // from loadingBarsDelay until the music starts
extern uint8_t bootScreenLayer;  // on from the start, never cleared
extern uint8_t flashLayer;       // set by startFlash, cleared by the flash layer
extern uint8_t debugPanelLayer;  // F1
extern uint8_t scanlineLayer;    // F3; starts on

// ---------------------------------------------------------------------------------------
// Scene
// ---------------------------------------------------------------------------------------
extern float clearColor[3];        // red, green, blue
extern float fogColor[4];          // red, green, blue, alpha
extern float sceneBaseColor[3];    // copy of clearColor taken at each scene switch
extern float fieldOfView;          // degrees, vertical
extern const char* currentMessage; // the text the boot screen types
extern float textStartTime;        // showTime when typing of currentMessage began
extern float sceneStartTime;       // showTime of the last scene switch (not order 1)
extern uint8_t cursorBlink;        // inverted every 4th row

// ---------------------------------------------------------------------------------------
// Timed events (start times in showTime units)
// ---------------------------------------------------------------------------------------
extern float flashStartTime;
extern uint8_t zoomActive;
extern float zoomStartTime;
extern uint8_t offbeatPulseActive;
extern float offbeatPulseStartTime;
extern float offbeatPulse; // 1 at the start, falls to 0 over a quarter sine
extern uint8_t beatPulseActive;
extern float beatPulseStartTime;
extern float beatPulse;

// Puts every global above and every layer flag back to its start value (tests; the program
// starts there).
void resetShowState();
