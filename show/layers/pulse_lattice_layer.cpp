// pulseLatticeLayer: up to 4,096 coloured glows at fixed depth -6 under the current camera
// y. Writes camera spin and yaw.
#include "show/layers/pulse_lattice_layer.h"

#include <GL/gl.h>

#include "show/layers/lattice.h"
#include "show/layers/layer_pass.h"
#include "show/layers/sprite_batch.h"
#include "show/layers/sprite_outlines.h"
#include "show/layers/sprite_quads.h"
#include "show/random_field.h"
#include "show/show_state.h"

PulseWaves pulseWaves(float t, int32_t i, int32_t j, int32_t k)
{
    // Amplitudes of 0.0375, 0.0625 and 0.075 keep the sum, and so the glow size, within ±0.175.
    return {static_cast<float>(sine(t * 1.25f + i * 0.5f) * 0.0375),
            static_cast<float>(sine(t * 1.5f + (j - i) * 0.3f) * 0.0625),
            static_cast<float>(cosine(t * 1.75f + (k - j) * 0.4f) * 0.075)};
}

float pulseLatticeJitter(float t, float elapsed, float pulse)
{
    // Bounded by 0.5 + 0.125 × |pulse|: a slow swing minus a fast ripple that pulse scales.
    return static_cast<float>(cosine(0.5f * t) * 0.5 - cosine(elapsed * 16) * (0.125f * pulse));
}

float pulseCellOffset(int32_t i, int32_t j, int32_t k, float jitter)
{
    // (2, 4, 0) gets -jitter and (2, 3, 0) gets +jitter.
    const bool allEven = i % 2 == 0 && j % 2 == 0 && k % 2 == 0;
    return allEven ? -jitter : jitter;
}

void drawPulseLatticeLayer()
{
    const float t = sceneTime();
    const float jitter =
        pulseLatticeJitter(t, show().showTime - show().offbeatPulseStartTime, show().offbeatPulse);
    layerCamera.spin = static_cast<float>(cosine(0.0625f * t) * 180);
    layerCamera.yaw = static_cast<float>(sine(0.125f * t) * 180);
    setSpriteBlend(GL_DST_COLOR, GL_SRC_ALPHA);
    useSprite(glowQuad, glowRegion, spriteOutlines[glowOutline]);
    for (int32_t i = 0; i < latticeSize; ++i) {
        for (int32_t j = 0; j < latticeSize; ++j) {
            for (int32_t k = 0; k < latticeSize; ++k) {
                const PulseWaves w = pulseWaves(t, i, j, k);
                const float size = w.a + w.b + w.c;
                // Cells where the waves cancel to zero or below are left out, so the lattice thins
                // and fills as the waves move.
                if (size <= 0)
                    continue;
                const float d = pulseCellOffset(i, j, k, jitter);
                // Each channel is 0.5 plus five times its wave: red 0.3125 to 0.6875, green 0.1875
                // to 0.8125, blue 0.125 to 0.875; a drawn cell has at least one channel above 0.5.
                spriteColor(w.a * 5 + 0.5f, w.b * 5 + 0.5f, w.c * 5 + 0.5f);
                drawLatticeGlow(-6, {1, 0, 0.5f}, {0.5f, 1, 0}, i, j, k, d, size);
            }
        }
    }
}
