// win32_window.cpp: the window class "kelpfinder" and its windowProc, the display mode, the
// one window with its WGL context, buffer swap, and the messages turned into events.
// Headless (capture, checks) the window is never shown and the "desktop" has the asked size.
#include "platform/video_backend.h"

#include <windows.h>

#include <deque>

namespace {
constexpr const char* className = "kelpfinder";
constexpr int iconResource = 220;
constexpr const char* shutdownErrorTitle = "SHUTDOWN ERROR";

// Video state, main thread only.
HINSTANCE instanceHandle = nullptr; // this executable, taken at each class registration
HWND windowHandle = nullptr;        // the show window
HDC deviceContext = nullptr;        // its own device context (CS_OWNDC)
HGLRC renderContext = nullptr;      // the OpenGL context
bool classRegistered = false;       // the window class exists
bool headless = false;              // windows are never shown; the desktop size is ours
bool displayModesRefused = false;   // tests: refuse every display mode
int32_t offscreenDesktopWidth = 0;  // headless: the size the "desktop" reports
int32_t offscreenDesktopHeight = 0;
std::deque<PlatformEvent> pendingEvents; // what windowProc saw, and pushed events

void queueEvent(PlatformEventType type, int32_t key = 0)
{
    pendingEvents.push_back(PlatformEvent{type, key});
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ACTIVATE:
        // The high word says whether the window is minimised; active or not does not matter.
        queueEvent(HIWORD(wParam) ? PlatformEventType::minimised : PlatformEventType::restored);
        return 0;
    case WM_CLOSE:
        PostQuitMessage(0); // the loop ends on WM_QUIT; the window goes at shutdown
        return 0;
    case WM_KEYDOWN:
        queueEvent(PlatformEventType::keyDown, static_cast<int32_t>(wParam));
        return 0;
    case WM_KEYUP:
        queueEvent(PlatformEventType::keyUp, static_cast<int32_t>(wParam));
        return 0;
    case WM_SYSCOMMAND:
        // Neither the screen saver nor monitor power-saving while the show runs.
        if (wParam == SC_SCREENSAVE || wParam == SC_MONITORPOWER)
            return 0;
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool registerWindowClass()
{
    instanceHandle = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instanceHandle;
    windowClass.hIcon = LoadIconA(instanceHandle, MAKEINTRESOURCEA(iconResource));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = className;
    classRegistered = RegisterClassA(&windowClass) != 0;
    return classRegistered;
}

void reportReleaseFailure(const char* text)
{
    platformShowNotice(text, shutdownErrorTitle, MessageIcon::information);
}

// Vsync where the driver offers the swap-interval extension; refused is fine.
void requestVsync()
{
    using SwapInterval = BOOL(WINAPI*)(int);
    PROC proc = wglGetProcAddress("wglSwapIntervalEXT");
    if (proc)
        reinterpret_cast<SwapInterval>(reinterpret_cast<void*>(proc))(1);
}

HWND createWindow(const WindowRequest& request)
{
    DWORD extendedStyle = WS_EX_APPWINDOW;
    DWORD style = WS_POPUP;
    if (!request.fullscreen) {
        extendedStyle |= WS_EX_CLIENTEDGE;
        style = WS_OVERLAPPEDWINDOW;
    }
    // A fixed-size window: no sizing frame, no minimise or maximise box.
    style = (style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN) & ~(WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX);
    // Adjusted for the style the window really has, so the client area is exactly the size asked.
    RECT bounds{0, 0, request.width, request.height};
    AdjustWindowRectEx(&bounds, style, FALSE, extendedStyle);
    // The outer corner goes at the requested point: the window is centred by its nominal size.
    return CreateWindowExA(extendedStyle, className, request.caption ? request.caption : "", style, request.x,
                           request.y, bounds.right - bounds.left, bounds.bottom - bounds.top, nullptr,
                           nullptr, instanceHandle, nullptr);
}

WindowStatus createContext(int colorBits, int depthBits)
{
    PIXELFORMATDESCRIPTOR pixelFormatRequest{};
    pixelFormatRequest.nSize = sizeof pixelFormatRequest;
    pixelFormatRequest.nVersion = 1;
    pixelFormatRequest.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pixelFormatRequest.iPixelType = PFD_TYPE_RGBA;
    pixelFormatRequest.cColorBits = static_cast<BYTE>(colorBits);
    pixelFormatRequest.cDepthBits = static_cast<BYTE>(depthBits);
    pixelFormatRequest.iLayerType = PFD_MAIN_PLANE;
    int format = ChoosePixelFormat(deviceContext, &pixelFormatRequest);
    if (format == 0 || !SetPixelFormat(deviceContext, format, &pixelFormatRequest))
        return WindowStatus::pixelFormatNotFound;
    renderContext = wglCreateContext(deviceContext);
    if (!renderContext)
        return WindowStatus::contextNotCreated;
    if (!wglMakeCurrent(deviceContext, renderContext))
        return WindowStatus::contextNotActivated;
    return WindowStatus::ok;
}
} // namespace

bool platformStartVideo()
{
    return classRegistered || registerWindowClass();
}

void platformStopVideo()
{
    if (classRegistered)
        UnregisterClassA(className, instanceHandle);
    classRegistered = false;
}

bool platformHeadless()
{
    return headless;
}

bool startOffscreenVideo()
{
    headless = true;
    return platformStartVideo();
}

bool platformStartHeadlessVideo(int32_t desktopWidth, int32_t desktopHeight)
{
    offscreenDesktopWidth = desktopWidth;
    offscreenDesktopHeight = desktopHeight;
    return startOffscreenVideo();
}

bool platformDesktopSize(int32_t* width, int32_t* height)
{
    if (headless && offscreenDesktopWidth > 0 && offscreenDesktopHeight > 0) {
        *width = offscreenDesktopWidth;
        *height = offscreenDesktopHeight;
        return true;
    }
    *width = GetSystemMetrics(SM_CXSCREEN);
    *height = GetSystemMetrics(SM_CYSCREEN);
    return *width > 0 && *height > 0;
}

// The window is the program's default size.
bool platformWindowedSize(int32_t*, int32_t*)
{
    return false;
}

bool platformSetDisplayMode(int32_t width, int32_t height, int bitsPerPixel)
{
    if (displayModesRefused || bitsPerPixel <= 0)
        return false;
    if (headless) // nothing to switch: a hidden surface of the desktop's size
        return width == offscreenDesktopWidth && height == offscreenDesktopHeight;
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    mode.dmPelsWidth = static_cast<DWORD>(width);
    mode.dmPelsHeight = static_cast<DWORD>(height);
    mode.dmBitsPerPel = static_cast<DWORD>(bitsPerPixel);
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    return ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL;
}

void platformRestoreDisplayMode()
{
    if (!headless)
        ChangeDisplaySettingsA(nullptr, 0); // the desktop's registered mode
}

void platformRefuseDisplayModes(bool refuse)
{
    displayModesRefused = refuse;
}

void platformShowCursor(bool shown)
{
    if (!headless)
        ShowCursor(shown ? TRUE : FALSE);
}

WindowStatus platformCreateGLWindow(const WindowRequest& request, int colorBits, int depthBits)
{
    if (windowHandle || !classRegistered)
        return WindowStatus::windowFailed;
    windowHandle = createWindow(request);
    if (!windowHandle)
        return WindowStatus::windowFailed;
    deviceContext = GetDC(windowHandle);
    if (!deviceContext)
        return WindowStatus::windowFailed;
    WindowStatus status = createContext(colorBits, depthBits);
    if (status != WindowStatus::ok)
        return status;
    requestVsync();
    if (!request.hidden && !headless) {
        ShowWindow(windowHandle, SW_SHOW);
        SetForegroundWindow(windowHandle);
        SetFocus(windowHandle);
    }
    return WindowStatus::ok;
}

bool platformReleaseGLContext()
{
    return !renderContext || wglMakeCurrent(nullptr, nullptr);
}

void platformDeleteGLContext()
{
    if (renderContext && !wglDeleteContext(renderContext))
        reportReleaseFailure("Release Rendering Context Failed.");
    renderContext = nullptr;
}

// Releases the device context, the window and the class, each failure reported and the
// remaining steps still taken.
void platformDestroyWindow()
{
    if (deviceContext && !ReleaseDC(windowHandle, deviceContext))
        reportReleaseFailure("Release Device Context Failed.");
    deviceContext = nullptr;
    if (windowHandle && !DestroyWindow(windowHandle))
        reportReleaseFailure("Could Not Release hWnd.");
    windowHandle = nullptr;
    if (classRegistered && !UnregisterClassA(className, instanceHandle))
        reportReleaseFailure("Could Not Unregister Class.");
    classRegistered = false;
}

bool platformHasGLContext()
{
    return renderContext != nullptr;
}

bool platformHasWindow()
{
    return windowHandle != nullptr;
}

bool platformWindowClientSize(int32_t* width, int32_t* height)
{
    RECT client{};
    bool known = windowHandle && GetClientRect(windowHandle, &client);
    *width = known ? client.right - client.left : 0;
    *height = known ? client.bottom - client.top : 0;
    return known;
}

void platformSwapBuffers()
{
    if (deviceContext)
        SwapBuffers(deviceContext);
}

// One message a call: WM_QUIT becomes the close request; anything else is dispatched,
// and what windowProc made of it is the event.
bool platformPollEvent(PlatformEvent* event)
{
    if (pendingEvents.empty()) {
        MSG message;
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            return false;
        if (message.message == WM_QUIT) {
            queueEvent(PlatformEventType::closeRequested);
        } else {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (pendingEvents.empty()) {
            *event = PlatformEvent{PlatformEventType::other, 0};
            return true;
        }
    }
    *event = pendingEvents.front();
    pendingEvents.pop_front();
    return true;
}

bool platformPushEvent(const PlatformEvent& event)
{
    pendingEvents.push_back(event);
    return true;
}
