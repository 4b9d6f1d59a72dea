// starDomeLayer: glows of the particle field's elevation, azimuth and size placed on a
// sphere of radius 232 (208 from order 6) around the scene, billboarded to the viewer.
#include "show/layers/star_dome_layer.h"

#include <GL/gl.h>

#include "show/layers/layer_pass.h"
#include "show/layers/sprite_batch.h"
#include "show/layers/sprite_outlines.h"
#include "show/layers/sprite_quads.h"
#include "show/random_field.h"
#include "show/show_state.h"

float starDomeRadius(int32_t order)
{
    return order < 6 ? 232.0f : 208.0f;
}

float starDomePhase(int32_t order, float time)
{
    return order < 6 ? time * 0.25f : time;
}

float starGlowSize(int32_t i, float phase, float glowSize)
{
    return static_cast<float>(sine(static_cast<float>(i) + phase) * glowSize);
}

void drawStarDomeLayer()
{
    const Show& state = show();
    const float radius = starDomeRadius(state.musicOrder);
    const float phase = starDomePhase(state.musicOrder, state.showTime);
    const LayerCamera& camera = layerCamera;
    // Fogged towards the back of the shell only behind the globe.
    if (state.globeLayer) {
        enableSpriteFog(210, 232);
    }
    setSpriteBlend(GL_DST_COLOR, GL_SRC_ALPHA);
    useSprite(glowQuad, glowRegion, spriteOutlines[glowOutline]);
    spriteColor(1.0f, 0.875f, 0.625f);
    for (int32_t i = 0; i < particleCount; ++i) {
        const float size = starGlowSize(i, phase, particleGlowSize[i]);
        if (size <= 0)
            continue;
        spriteLoadIdentity();
        spriteTranslate(0, camera.y, camera.z);
        spriteRotate(camera.spin, 1, 1, 1);
        spriteRotate(particleAzimuth[i], 0, 1, 0);
        spriteRotate(particleElevation[i], 1, 0, 0);
        spriteTranslate(0, 0, radius);
        spriteRotate(-particleElevation[i], 1, 0, 0);
        spriteRotate(-particleAzimuth[i], 0, 1, 0);
        spriteRotate(-camera.spin, 1, 1, 1);
        spriteScale(size, size, 1);
        drawLayerSprite(4);
    }
    if (state.globeLayer)
        disableSpriteFog();
}
