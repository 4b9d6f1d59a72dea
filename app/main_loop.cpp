// main_loop.cpp: the loop that takes one event or runs one frame, and the hotkeys.
#include "app/main_loop.h"

#include "app/app_state.h"
#include "app/gl_window.h"
#include "show/render_setup.h"
#include "show/show_driver.h"
#include "show/show_state.h"

namespace {
// True once when the key is down, clearing it: a held key repeats at the keyboard's rate.
bool takeKey(int32_t key)
{
    if (!keyState[key])
        return false;
    keyState[key] = 0;
    return true;
}

void toggleTextures()
{
    texturesEnabled = !texturesEnabled;
    showTextures(texturesEnabled);
}

void resetFrameStatistics()
{
    Show& state = show();
    state.fpsSum = 0.0f;
    state.fpsMin = fpsMinReset;
    state.fpsMax = 0.0f;
    state.frameCount = 0;
}

// The hotkeys in their fixed order; false when the full-screen toggle failed.
bool handleHotkeys()
{
    if (takeKey(keySpace)) {
        destroyGLWindow();
        fullscreenMode = !fullscreenMode;
        if (!createGLWindow(windowCaption))
            return false;
    }
    if (takeKey(keyF1))
        show().debugPanelLayer = !show().debugPanelLayer;
    if (takeKey(keyF2))
        toggleTextures();
    if (takeKey(keyF3))
        show().scanlineLayer = !show().scanlineLayer;
    if (takeKey(keyReturn))
        resetFrameStatistics();
    return true;
}
} // namespace

void handleEvent(const PlatformEvent& event)
{
    const bool knownKey = event.key >= 0 && event.key < 256;
    switch (event.type) {
    case PlatformEventType::keyDown:
        if (knownKey)
            keyState[event.key] = 1;
        break;
    case PlatformEventType::keyUp:
        if (knownKey)
            keyState[event.key] = 0;
        break;
    case PlatformEventType::closeRequested:
        quitRequested = 1;
        break;
    case PlatformEventType::minimised:
        windowActive = 0;
        break;
    case PlatformEventType::restored:
        windowActive = 1;
        break;
    case PlatformEventType::other:
        break;
    }
}

bool takeEvent(PlatformEvent* event)
{
    if (!platformPollEvent(event))
        return false;
    handleEvent(*event);
    return true;
}

bool runFrameStep()
{
    // ESC is looked at after the frame, so a frame in progress is finished but not shown.
    if ((windowActive && !runFrame()) || keyState[keyEscape])
        quitRequested = 1;
    else
        platformSwapBuffers();
    return handleHotkeys();
}

bool runMainLoopPass()
{
    PlatformEvent event;
    return takeEvent(&event) || runFrameStep();
}

bool runBrowserFrame()
{
    // A key pressed and released between two frames still reaches its frame: the events
    // after a key-down wait for the next one.
    PlatformEvent event;
    while (takeEvent(&event) && event.type != PlatformEventType::keyDown) {
    }
    return runFrameStep();
}

bool runMainLoop()
{
    while (!quitRequested)
        if (!runMainLoopPass())
            return false;
    return true;
}
