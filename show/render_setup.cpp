// render_setup.cpp: fixed GL state, texture upload from the embedded bitmaps, and the
// perspective and orthographic projections.
#include "show/render_setup.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "platform/platform.h"
#include "show/layers/sprite_batch.h"
#include "show/random_field.h"
#include "show/show_state.h"
#include "show/trio_prism.h"

void loadBitmapTexture(uint16_t id, int32_t wrap, int32_t filter)
{
    BitmapImage image{};
    if (!platformLoadBitmap(id, &image)) {
        return;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, image.width, image.height, 0, GL_BGR_EXT, GL_UNSIGNED_BYTE,
                 image.pixels);
    // Both filters sample level 0 only; the chain costs little and keeps minified
    // sampling sound should a filter ever change.
    gluBuild2DMipmaps(GL_TEXTURE_2D, 3, image.width, image.height, GL_BGR_EXT, GL_UNSIGNED_BYTE,
                      image.pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    platformFreeBitmap(&image);
}

bool initGL()
{
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogfv(GL_FOG_COLOR, fogColor);
    glFogf(GL_FOG_DENSITY, 1.0f);
    glHint(GL_FOG_HINT, GL_NICEST);
    loadBitmapTexture(atlasTexture, GL_REPEAT, GL_NEAREST);
    loadBitmapTexture(glowTexture, GL_CLAMP, GL_LINEAR);
    buildTrioPrism(8.0f, 1.0f, 0.4f, 0.3f, 0.0f, 0.2f, 0.15f, 0.0f);
    buildParticleField();
    initSpriteBatch();
    return true;
}

void setPerspective(int32_t width, int32_t height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fieldOfView, static_cast<double>(width) / height, nearPlane, farPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void setOrtho(int32_t width, int32_t height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, width, height, 0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
