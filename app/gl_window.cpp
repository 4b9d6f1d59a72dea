// gl_window.cpp: creates and destroys the show window with its OpenGL context, sizes the
// screen, switches to full-screen and reports every failure in a message box.
#include "app/gl_window.h"

#include "app/app_state.h"
#include "app/frame_timer.h"
#include "platform/platform.h"
#include "show/overlay_layout.h"
#include "show/render_setup.h"
#include "show/show_state.h"
#include "show/warm_up.h"

namespace {
constexpr const char* errorTitle = "ERROR";
constexpr const char* shutdownErrorTitle = "SHUTDOWN ERROR";

// Cleans up what the failed creation left, then says why.
bool failCreation(const char* text)
{
    destroyGLWindow();
    platformShowNotice(text, errorTitle, MessageIcon::exclamation);
    return false;
}

const char* windowFailureText(WindowStatus status)
{
    switch (status) {
    case WindowStatus::pixelFormatNotFound:
        return "Can't Find A Suitable PixelFormat.";
    case WindowStatus::contextNotCreated:
        return "Can't Create A GL Rendering Context.";
    case WindowStatus::contextNotActivated:
        return "Can't Activate The GL Rendering Context.";
    case WindowStatus::windowFailed:
    case WindowStatus::ok:
        break;
    }
    return "Window creation FAIL";
}

// Full-screen at the desktop size; if the display refuses, offer the window instead.
// False when the user declines.
bool enterFullscreen()
{
    if (platformSetDisplayMode(screenWidth, screenHeight, colorBits))
        return true;
    if (platformAskYesNo("your video card sucks.\nuse windowed mode instead?", errorTitle,
                         MessageIcon::exclamation)) {
        fullscreenMode = 0;
        return true;
    }
    platformShowNotice("the cake is a lie", errorTitle, MessageIcon::error);
    return false;
}
} // namespace

bool createGLWindow(const char* caption)
{
    // The video system stands in for the window class: without it there is no window.
    if (!platformStartVideo()) {
        platformShowNotice("windows FAIL", errorTitle, MessageIcon::exclamation);
        return false;
    }
    int32_t desktopWidth = 0, desktopHeight = 0;
    platformDesktopSize(&desktopWidth, &desktopHeight);
    int32_t windowWidth = defaultWindowWidth, windowHeight = defaultWindowHeight;
    platformWindowedSize(&windowWidth, &windowHeight);
    screenWidth = fullscreenMode ? desktopWidth : windowWidth;
    screenHeight = fullscreenMode ? desktopHeight : windowHeight;
    show().fpsMin = fpsMinReset;
    show().fpsMax = 0.0f;
    computeOverlayLayout(screenWidth, screenHeight);

    if (fullscreenMode && !enterFullscreen())
        return false;
    if (fullscreenMode)
        platformShowCursor(false);

    // The client area is exactly the size the show draws for, centred by that size.
    const WindowRequest request{caption,
                                (desktopWidth - screenWidth) / 2,
                                (desktopHeight - screenHeight) / 2,
                                screenWidth,
                                screenHeight,
                                fullscreenMode != 0,
                                false};
    const WindowStatus status = platformCreateGLWindow(request, colorBits, depthBits);
    if (status != WindowStatus::ok)
        return failCreation(windowFailureText(status));

    setPerspective(screenWidth, screenHeight);
    if (!initGL())
        return failCreation("init FAIL");
    // Before the clock starts, so that the boot screen keeps its full time.
    warmUpSceneDrawing();
    // The show's time starts again with every window.
    createFrameTimer();
    frameClock = readFrameTimer;
    return true;
}

void destroyGLWindow()
{
    if (fullscreenMode) {
        platformRestoreDisplayMode();
        platformShowCursor(true);
    }
    if (platformHasGLContext()) {
        if (!platformReleaseGLContext())
            platformShowNotice("Release Of DC And RC Failed.", shutdownErrorTitle, MessageIcon::information);
        platformDeleteGLContext();
    }
    platformDestroyWindow();
    deleteFrameTimer();
}
