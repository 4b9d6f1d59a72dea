// particleTunnelLayer: 512 unfogged glows, then two 60-vertex draws of the trio prism
// (the second turned half a turn). Leaves fog and the colour array off, texturing and
// the texture-coordinate array on.
// Does not use the layer camera.
#include "show/layers/particle_tunnel_layer.h"

#include <GL/gl.h>

#include "show/render_path.h"

#include "show/layers/layer_pass.h"
#include "show/layers/sprite_batch.h"
#include "show/layers/sprite_outlines.h"
#include "show/layers/sprite_quads.h"
#include "show/random_field.h"
#include "show/trio_prism.h"

namespace {

void drawParticles(float swing)
{
    // Both fog limits lie behind the viewer, so every visible particle is unfogged.
    enableSpriteFog(-2, -fieldDepth * 0.25f);
    setSpriteBlend(GL_DST_COLOR, GL_SRC_ALPHA);
    useSprite(glowQuad, glowRegion, spriteOutlines[glowOutline]);
    spriteColor(1.0f, 0.75f, 0.875f);
    const float shift = fieldDepth * swing;
    for (int32_t i = 0; i < particleCount; ++i) {
        const float scale = particleScale[i];
        spriteLoadIdentity();
        spriteTranslate(particleX[i], particleY[i], -particleDepth[i] - shift);
        spriteScale(scale, scale, 1);
        drawLayerSprite(4);
    }
    disableSpriteFog();
}

void drawTrioPrism(float t, float swing)
{
    // Solid geometry straight through GL's own matrix, after the particles before it.
    flushSprites();
    RenderPath& path = renderPath();
    path.setTexturing(false);
    setSpriteBlend(GL_ONE, GL_SRC_ALPHA);
    // No texture coordinates: the prism is untextured.
    const VertexSource prism = {trioPrismVertices, 3, false, nullptr, trioPrismColors, 3, 0};
    const double tumble = sine(0.125f * t);
    path.loadIdentity();
    path.translate(0, 0, -64 * swing);
    path.rotate(static_cast<float>(60 - tumble * 180), 0, 0, 1);
    path.rotate(static_cast<float>(tumble * 720), 1, 0, 0.5f);
    drawLayerQuads(prism, trioPrismVertexCount);
    path.rotate(180, 0, 1, 0);
    drawLayerQuads(prism, trioPrismVertexCount);
    path.setTexturing(true);
}

} // namespace

float tunnelSwing(float t)
{
    return static_cast<float>(sine(t * 0.2375f));
}

void drawParticleTunnelLayer()
{
    const float t = sceneTime();
    const float swing = tunnelSwing(t);
    drawParticles(swing);
    drawTrioPrism(t, swing);
}
