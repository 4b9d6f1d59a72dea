// overlays.cpp: the 2D layout and the 2D pass. Depends on: GL, show_state.
#include "show/overlays.h"

#include <GL/gl.h>

#include "show/show_state.h"

int32_t pixelScale = 1;
int32_t barHeight = 0;
int32_t edgeBand = 0;
int32_t sideLogoY = 0;
int32_t pirateX = 0, pirateY = 0;
int32_t hatX = 0, hatY = 0;
int32_t creditsX = 0, creditsY = 0;
int32_t badgeX = 0, badgeY = 0;
int32_t nameStripX = 0, nameStripY = 0;

void computeOverlayLayout(int32_t width, int32_t height) {
    const int32_t s = width / 400;
    pixelScale = s;
    barHeight = static_cast<int32_t>(height * 0.01f);
    edgeBand = height / 4;
    sideLogoY = 10 * s + (height - 248 * s) / 2;
    pirateX = 2 * s;
    pirateY = height - 95 * s;
    hatX = 19 * s;
    hatY = height - 137 * s;
    creditsX = (width - 76 * s) / 2 - 16 * s;
    creditsY = (height - 76 * s) / 2;
    badgeX = width - 26 * s;
    badgeY = height - 18 * s;
    nameStripX = 3 * s;
    nameStripY = height - 8 * s;
}

void drawRect(int32_t x, int32_t y, int32_t width, int32_t height) {
    glLoadIdentity();
    glBegin(GL_QUADS);
    glVertex2i(x + width, y);
    glVertex2i(x, y);
    glVertex2i(x, y + height);
    glVertex2i(x + width, y + height);
    glEnd();
}

void drawOverlays() {}
