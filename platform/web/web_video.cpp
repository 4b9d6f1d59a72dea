// web_video.cpp: the show's window is the page's canvas (#canvas), its GL context a WebGL 1
// context on it. Full screen is the browser's full screen of the canvas; the "desktop" is
// the screen, and a window that is not full-screen takes the room the page gives it.
#include "platform/platform.h"
#include "platform/web/web_window.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace {
constexpr const char* canvas = "#canvas";

EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0; // 0 while there is none
bool windowMade = false;
bool windowFullscreen = false;
bool displayModesRefused = false;

// clang-format off
EM_JS(int, pageScreenWidth, (), { return screen.width; });
EM_JS(int, pageScreenHeight, (), { return screen.height; });
EM_JS(int, pageWidth, (), { return document.getElementById('canvas').parentElement.clientWidth; });
EM_JS(int, pageHeight, (), { return document.getElementById('canvas').parentElement.clientHeight; });
// Allowed while the click or key that led here is recent (the browser's user activation);
// a refusal arrives later and is only reported.
EM_JS(int, requestCanvasFullscreen, (), {
    const element = document.getElementById('canvas');
    if (document.fullscreenElement === element)
        return 1;
    if (!element.requestFullscreen || !document.fullscreenEnabled)
        return 0;
    element.requestFullscreen().catch(function(error) { console.warn('full screen refused: ' + error.message); });
    return 1;
});
EM_JS(void, leaveFullscreen, (), {
    if (document.fullscreenElement)
        document.exitFullscreen().catch(function() {});
});
EM_JS(void, setCanvasCursor, (int shown), {
    document.getElementById('canvas').style.cursor = shown ? "" : "none";
});
// clang-format on
} // namespace

bool webWindowFullscreen()
{
    return windowMade && windowFullscreen;
}

bool platformStartVideo()
{
    listenToPageEvents();
    return true;
}

void platformStopVideo()
{}

bool platformHeadless()
{
    return false;
}

bool platformDesktopSize(int32_t* width, int32_t* height)
{
    *width = pageScreenWidth();
    *height = pageScreenHeight();
    return *width > 0 && *height > 0;
}

bool platformWindowedSize(int32_t* width, int32_t* height)
{
    *width = pageWidth();
    *height = pageHeight();
    return *width > 0 && *height > 0;
}

bool platformSetDisplayMode(int32_t, int32_t, int)
{
    return !displayModesRefused && requestCanvasFullscreen();
}

void platformRestoreDisplayMode()
{
    leaveFullscreen();
}

void platformRefuseDisplayModes(bool refuse)
{
    displayModesRefused = refuse;
}

void platformShowCursor(bool shown)
{
    setCanvasCursor(shown);
}

WindowStatus platformCreateGLWindow(const WindowRequest& request, int, int depthBits)
{
    windowMade = true;
    windowFullscreen = request.fullscreen;
    if (emscripten_set_canvas_element_size(canvas, request.width, request.height) !=
        EMSCRIPTEN_RESULT_SUCCESS)
        return WindowStatus::windowFailed;
    // Full screen stretches the canvas over the screen; a window shows it pixel for pixel.
    if (!request.fullscreen)
        emscripten_set_element_css_size(canvas, request.width, request.height);
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = false; // as the desktop's window: no destination alpha
    attributes.depth = depthBits > 0;
    attributes.stencil = false;
    attributes.antialias = false; // the desktop draws without multisampling
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    context = emscripten_webgl_create_context(canvas, &attributes);
    if (context <= 0) {
        context = 0;
        return WindowStatus::contextNotCreated;
    }
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS)
        return WindowStatus::contextNotActivated;
    return WindowStatus::ok;
}

bool platformReleaseGLContext()
{
    return emscripten_webgl_make_context_current(0) == EMSCRIPTEN_RESULT_SUCCESS;
}

void platformDeleteGLContext()
{
    if (context)
        emscripten_webgl_destroy_context(context);
    context = 0;
}

void platformDestroyWindow()
{
    windowMade = false;
    windowFullscreen = false;
}

bool platformHasGLContext()
{
    return context != 0;
}

bool platformHasWindow()
{
    return windowMade;
}

bool platformWindowClientSize(int32_t* width, int32_t* height)
{
    *width = 0;
    *height = 0;
    if (!windowMade)
        return false;
    return emscripten_get_canvas_element_size(canvas, width, height) == EMSCRIPTEN_RESULT_SUCCESS;
}

// The browser shows the canvas when the animation frame returns.
void platformSwapBuffers()
{}
