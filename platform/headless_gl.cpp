// headless_gl.cpp: the hidden window with a current GL context that tests and benchmarks
// draw into.
#include "platform/video_backend.h"

bool platformOpenHeadlessGL(int32_t width, int32_t height)
{
    if (!startOffscreenVideo())
        return false;
    const WindowRequest request{"headless", 0, 0, width, height, false, true};
    if (platformCreateGLWindow(request, 32, 16) == WindowStatus::ok)
        return true;
    platformCloseHeadlessGL();
    return false;
}

void platformCloseHeadlessGL()
{
    platformReleaseGLContext();
    platformDeleteGLContext();
    platformDestroyWindow();
}
