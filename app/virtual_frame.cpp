// virtual_frame.cpp: a frame at an exact moment of the virtual clock.
#include "app/virtual_frame.h"

#include "music/playback.h"
#include "platform/platform.h"
#include "show/show_driver.h"

#include <GL/gl.h>

namespace {
void drawPixels(bool drawn)
{
    if (drawn) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 0, 0);
}
} // namespace

void runVirtualFrame(int64_t frame, int32_t fps, bool drawn)
{
    platformSetVirtualTime(static_cast<double>(frame) / fps);
    kelpplay::waitForAudioCatchUp();
    drawPixels(drawn);
    runFrame();
    if (!drawn)
        drawPixels(true);
}
