// program.cpp: the start-up and shutdown order around the main loop.
#include "app/program.h"

#include "app/app_state.h"
#include "app/embedded_song.h"
#include "app/gl_window.h"
#include "app/main_loop.h"
#include "platform/platform.h"

#include <cstdio>

namespace {
// Without a box to ask in, the show runs windowed; the user is told how to choose.
bool askFullscreen()
{
    const QuestionAnswer answer =
        platformAskQuestion("fullscreen mode?", windowCaption, MessageIcon::question);
    if (answer == QuestionAnswer::unasked)
        std::fputs("kelpfinder: no message box to ask \"fullscreen mode?\" in; running windowed "
                   "(--fullscreen runs full-screen)\n",
                   stderr);
    return answer == QuestionAnswer::yes;
}

// The song is stopped and released before the window goes, so no audio thread outlives it.
void shutDown()
{
    freeEmbeddedSong(song);
    song = nullptr;
    destroyGLWindow();
}
} // namespace

bool startShow(WindowChoice choice)
{
    quitRequested = 0;
    if (choice == WindowChoice::ask)
        fullscreenMode = askFullscreen();
    else
        fullscreenMode = choice == WindowChoice::fullscreen;
    if (!createGLWindow(windowCaption))
        return false;
    song = loadEmbeddedSong();
    return true;
}

int runProgram(WindowChoice choice)
{
    if (!startShow(choice))
        return 1;
    const bool windowKept = runMainLoop();
    shutDown();
    return windowKept ? 0 : 1;
}
