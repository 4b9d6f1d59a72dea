// sdl_video.cpp: the display, the one window and its OpenGL context, buffer swap and the
// offscreen video system used by tests and capture.
#include "platform/sdl/sdl_icon.h"
#include "platform/video_backend.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace {
// Video state, main thread only.
bool videoStarted = false;         // SDL video subsystem is up
bool displayModesRefused = false;  // tests: refuse every display mode
SDL_Window* window = nullptr;      // the one window
SDL_GLContext glContext = nullptr; // its OpenGL context
int32_t offscreenDesktopWidth = 0; // capture: the size an offscreen "desktop" reports
int32_t offscreenDesktopHeight = 0;

bool isScreenless(const char* driver)
{
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// SDL_GetHint also sees the SDL_VIDEODRIVER environment variable.
bool screenlessDriverAsked()
{
    return isScreenless(SDL_GetHint(SDL_HINT_VIDEODRIVER));
}

bool screenlessDriverChosen()
{
    return isScreenless(SDL_GetCurrentVideoDriver());
}

// Keeps every library loaded so far in memory until the process ends. The GL driver frees
// nothing when SDL unloads it, so leak checkers would report its blocks as lost; pinned,
// they stay reachable from the driver's own globals.
void pinLoadedLibraries()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0])
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

bool requestPixelFormat(int colorBits, int depthBits)
{
    const int channelBits = colorBits >= 24 ? 8 : 5;
    return SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channelBits) == 0 &&
           SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, channelBits) == 0 &&
           SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channelBits) == 0 &&
           SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0) == 0 &&
           SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits) == 0 &&
           SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1) == 0 &&
           SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY) == 0 &&
           SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1) == 0 &&
           SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1) == 0;
}

// The format the context really got needs the depth bits and, for a window on screen,
// two buffers (offscreen surfaces are single buffered, and nothing is presented there).
bool pixelFormatGranted(int depthBits, bool onScreen)
{
    int doubleBuffered = 0, depth = 0;
    SDL_GL_GetAttribute(SDL_GL_DOUBLEBUFFER, &doubleBuffered);
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
    return depth >= depthBits && (doubleBuffered == 1 || !onScreen);
}
} // namespace

bool platformStartVideo()
{
    if (videoStarted)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    if (!screenlessDriverAsked() && screenlessDriverChosen()) {
        // SDL falls back to drawing nowhere when no display opens; that is no display.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Held until the video stops: SDL would otherwise unload the GL driver with every
    // window, and a full-screen toggle would load it again (Mesa leaks on each unload).
    SDL_GL_LoadLibrary(nullptr);
    SDL_DisableScreenSaver();
    videoStarted = true;
    return true;
}

void platformStopVideo()
{
    if (!videoStarted)
        return;
    SDL_EnableScreenSaver();
    pinLoadedLibraries();
    SDL_GL_UnloadLibrary();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted = false;
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit(); // also closes SDL's D-Bus connection, which nothing else releases
}

bool platformHeadless()
{
    return videoStarted ? screenlessDriverChosen() : screenlessDriverAsked();
}

bool startOffscreenVideo()
{
    if (!videoStarted)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    return platformStartVideo();
}

bool platformStartHeadlessVideo(int32_t desktopWidth, int32_t desktopHeight)
{
    if (!startOffscreenVideo() || !platformHeadless())
        return false;
    offscreenDesktopWidth = desktopWidth;
    offscreenDesktopHeight = desktopHeight;
    return true;
}

bool platformDesktopSize(int32_t* width, int32_t* height)
{
    if (offscreenDesktopWidth > 0 && offscreenDesktopHeight > 0) {
        *width = offscreenDesktopWidth;
        *height = offscreenDesktopHeight;
        return true;
    }
    SDL_DisplayMode mode{};
    bool known = videoStarted && SDL_GetDesktopDisplayMode(0, &mode) == 0;
    *width = known ? mode.w : 0;
    *height = known ? mode.h : 0;
    return known;
}

// The window is the program's default size.
bool platformWindowedSize(int32_t*, int32_t*)
{
    return false;
}

// Full-screen windows cover the display at the desktop's own mode, so the request is
// granted when the display offers that size.
bool platformSetDisplayMode(int32_t width, int32_t height, int bitsPerPixel)
{
    if (displayModesRefused || !videoStarted || bitsPerPixel <= 0)
        return false;
    if (offscreenDesktopWidth > 0)
        return width == offscreenDesktopWidth && height == offscreenDesktopHeight;
    SDL_DisplayMode wanted{};
    wanted.w = width;
    wanted.h = height;
    SDL_DisplayMode closest{};
    return SDL_GetClosestDisplayMode(0, &wanted, &closest) && closest.w == width && closest.h == height;
}

void platformRestoreDisplayMode()
{
    if (window)
        SDL_SetWindowFullscreen(window, 0);
}

void platformRefuseDisplayModes(bool refuse)
{
    displayModesRefused = refuse;
}

void platformShowCursor(bool shown)
{
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

WindowStatus platformCreateGLWindow(const WindowRequest& request, int colorBits, int depthBits)
{
    if (window || !videoStarted || !requestPixelFormat(colorBits, depthBits))
        return WindowStatus::windowFailed;
    Uint32 flags = SDL_WINDOW_OPENGL;
    flags |= request.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // An offscreen desktop has no display to cover: its "full screen" is a surface of its size.
    if (request.fullscreen && offscreenDesktopWidth == 0)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
    window = SDL_CreateWindow(request.caption ? request.caption : "", request.x, request.y, request.width,
                              request.height, flags);
    if (!window)
        return WindowStatus::windowFailed;
    setWindowIconFromResource(window);
    glContext = SDL_GL_CreateContext(window);
    if (!glContext)
        return WindowStatus::contextNotCreated;
    if (SDL_GL_MakeCurrent(window, glContext) != 0)
        return WindowStatus::contextNotActivated;
    if (!pixelFormatGranted(depthBits, !request.hidden && !platformHeadless()))
        return WindowStatus::pixelFormatNotFound;
    SDL_GL_SetSwapInterval(1); // vsync where the driver allows; refused is fine
    if (!request.hidden) {
        SDL_ShowWindow(window);
        SDL_RaiseWindow(window);
    }
    return WindowStatus::ok;
}

bool platformHasGLContext()
{
    return glContext != nullptr;
}

bool platformHasWindow()
{
    return window != nullptr;
}

bool platformWindowClientSize(int32_t* width, int32_t* height)
{
    int w = 0, h = 0;
    if (window)
        SDL_GetWindowSize(window, &w, &h);
    *width = w;
    *height = h;
    return window != nullptr;
}

void platformSwapBuffers()
{
    if (window)
        SDL_GL_SwapWindow(window);
}

bool platformReleaseGLContext()
{
    return !window || SDL_GL_MakeCurrent(window, nullptr) == 0;
}

void platformDeleteGLContext()
{
    if (glContext)
        SDL_GL_DeleteContext(glContext);
    glContext = nullptr;
}

void platformDestroyWindow()
{
    if (window)
        SDL_DestroyWindow(window);
    window = nullptr;
}

// Builds with LeakSanitizer: libdbus, which SDL's video start opens, keeps a block it never
// frees; that is the system library's, not a leak of ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
