// web_entry.cpp: the entry of the browser build. main only loads; the page calls kelpStart
// when its start screen is answered (inside that click, so that full screen and sound are
// allowed) or kelpStill for the still picture. The animation frames then run the show.
#include "app/browser_show.h"

#include <emscripten/emscripten.h>

namespace {
void animationFrame()
{
    if (!runBrowserShowFrame())
        emscripten_cancel_main_loop(); // the window could not be made again
}
} // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE int kelpStart(int fullscreen)
{
    if (!startBrowserShow(fullscreen != 0))
        return 0;
    emscripten_set_main_loop(animationFrame, 0, false);
    return 1;
}

EMSCRIPTEN_KEEPALIVE int kelpStill(double seconds, int fps)
{
    return drawBrowserStill(seconds, fps) ? 1 : 0;
}

// Called by the Web Audio device after each copy (web_wave_device.cpp).
EMSCRIPTEN_KEEPALIVE void kelpPumpAudio()
{
    pumpBrowserAudio();
}
}

int main()
{
    return 0;
}
