// cubeShellLayer: 1,352 unscaled billboarded dots on the lattice surface. Writes camera
// y and yaw.
#include "show/layers/cube_shell_layer.h"

#include <GL/gl.h>

#include "show/layers/lattice.h"
#include "show/layers/layer_pass.h"
#include "show/layers/sprite_batch.h"
#include "show/layers/sprite_outlines.h"
#include "show/layers/sprite_quads.h"
#include "show/random_field.h"
#include "show/show_state.h"

namespace {

constexpr float degreesToRadians = showPi / 180;

// True only for the first and last index along an edge, 0 and 15 for a 16-cell edge.
bool isEdgeIndex(int32_t n)
{
    return n == 0 || n == latticeSize - 1;
}

// Places one billboarded dot: the camera's spin and the layer's yaw plus twist carry the cell
// offset into the scene, then both turns are undone in reverse order so the sprite faces the
// viewer again. Camera x is not used.
void drawDot(float twist, float x, float y, float z)
{
    const LayerCamera& camera = layerCamera;
    spriteLoadIdentity();
    spriteTranslate(0, camera.y, camera.z);
    spriteRotate(camera.spin, 1, 1, 1);
    spriteRotate(camera.yaw + twist, 0, 1, 0);
    spriteTranslate(x, y, z);
    spriteRotate(-camera.yaw - twist, 0, 1, 0);
    spriteRotate(-camera.spin, 1, 1, 1);
    drawLayerSprite(4);
}

} // namespace

// With no pulse this is a flat 0.625; with pulse 1 it swings between 0.5625 and 0.6875.
float cubeShellSpacing(float elapsed, float pulse)
{
    return static_cast<float>(cosine(elapsed * 12) * (0.0625f * pulse) + 0.625);
}

// Only cells with an index of 0 or 15 on some axis pass: 16³ − 14³ = 4096 − 2744 = 1352 dots.
bool cubeCellOnSurface(int32_t i, int32_t j, int32_t k)
{
    return isEdgeIndex(i) || isEdgeIndex(j) || isEdgeIndex(k);
}

// Layer j gets (j − 8) steps of twist, so layer 0 sits at −8 steps and layer 15 at +7 steps.
float cubeLayerTwist(float step, int32_t layer)
{
    return -step * latticeSize * 0.5f + layer * step;
}

// The result is spacing · (cos 2θ + 1) / 2: twist 0 gives the full spacing, 45° gives half, and
// 90° gives 0.
float cubeLayerPitch(float twist, float spacing)
{
    return static_cast<float>(cosine(twist * 2 * degreesToRadians) * (spacing * 0.5f) + spacing * 0.5f);
}

void drawCubeShellLayer()
{
    const float t = sceneTime();
    const float spacing =
        cubeShellSpacing(show().showTime - show().offbeatPulseStartTime, show().offbeatPulse);
    // Overwrites what the camera step wrote; later layers in the same frame and later frames see
    // these values.
    layerCamera.y = -0.25f;
    // The j offset of −8 · spacing centres the 16 layers vertically about 0.
    const float baseHeight = -latticeSize * 0.5f * spacing;
    layerCamera.yaw = static_cast<float>(sine(0.25f * t) * -180);
    setSpriteBlend(GL_DST_COLOR, GL_SRC_ALPHA);
    useSprite(smallQuad, dotRegion, spriteOutlines[dotOutline]);
    spriteColor(0.875f, 0.875f, 0.875f);
    // At most 45/16 = 2.8125° per layer, so the top layer twists at most 19.7°.
    const float twistStep = static_cast<float>(cosine(t * 1.0f) * 45 / 16);
    for (int32_t i = 0; i < latticeSize; ++i) {
        for (int32_t j = 0; j < latticeSize; ++j) {
            const float twist = cubeLayerTwist(twistStep, j);
            const float pitch = cubeLayerPitch(twist, spacing);
            // Each layer is centred with its own pitch, so narrowed layers stay centred in x and
            // z.
            const float corner = -latticeSize * 0.5f * pitch;
            for (int32_t k = 0; k < latticeSize; ++k) {
                if (!cubeCellOnSurface(i, j, k))
                    continue;
                drawDot(twist, i * pitch + corner, j * spacing + baseHeight, k * pitch + corner);
            }
        }
    }
}
