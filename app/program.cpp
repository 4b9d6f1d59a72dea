// program.cpp: the start-up and shutdown order around the main loop.
// Depends on: app_state, gl_window, main_loop, resource_stream, the music loader, platform
// (the start-up question).
#include "app/program.h"

#include "app/app_state.h"
#include "app/gl_window.h"
#include "app/main_loop.h"
#include "app/resource_stream.h"
#include "music/loader.h"
#include "platform/platform.h"

namespace {
constexpr int songResource = 305;

// The song is stopped and released before the window goes, so no audio thread outlives it.
void shutDown()
{
    freeModule(song);
    song = nullptr;
    destroyGLWindow();
}
} // namespace

int runProgram(WindowChoice choice)
{
    quitRequested = 0;
    if (choice == WindowChoice::ask)
        fullscreenMode = platformAskYesNo("fullscreen mode?", windowCaption, MessageIcon::question);
    else
        fullscreenMode = choice == WindowChoice::fullscreen;
    if (!createGLWindow(windowCaption))
        return 1;
    setFileCallbacks<openResource, closeResource, readResource, seekResource, tellResource>();
    song = loadModule(resourceName(songResource), nullptr);
    const bool windowKept = runMainLoop();
    shutDown();
    return windowKept ? 0 : 1;
}
