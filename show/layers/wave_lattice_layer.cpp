// waveLatticeLayer: up to 4,096 glows at fixed depth -5 under the current camera y,
// sized by their diagonal displacement. Writes camera spin and yaw.
#include "show/layers/wave_lattice_layer.h"

#include <GL/gl.h>

#include "show/layers/layer_pass.h"
#include "show/layers/sprite_batch.h"
#include "show/layers/sprite_outlines.h"
#include "show/layers/sprite_quads.h"
#include "show/show_state.h"

float waveLatticeAmplitude(float elapsed, float pulse)
{
    return static_cast<float>(0.5 - cosine(elapsed * 16) * (0.05f * pulse));
}

void drawWaveLatticeLayer()
{
    const float t = sceneTime();
    const float amplitude =
        waveLatticeAmplitude(show().showTime - show().offbeatPulseStartTime, show().offbeatPulse);
    layerCamera.spin = 45;
    layerCamera.yaw = static_cast<float>(sine(0.125f * t) * 180);
    setSpriteBlend(GL_DST_COLOR, GL_SRC_ALPHA);
    useSprite(glowQuad, glowRegion, spriteOutlines[glowOutline]);
    spriteColor(1.0f, 0.875f, 0.625f);
    forEachWaveCell(t, amplitude, [](int32_t i, int32_t j, int32_t k, float d) {
        const float size = d * 0.075f;
        if (size <= 0)
            return;
        drawLatticeGlow(-5, {1, 0, 0}, {0, 1, 0}, i, j, k, d, size);
    });
}
