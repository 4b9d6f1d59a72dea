// triangleTrioLayer: every border cell of a ten-row triangle drawn three times, once per
// triangle of the trio, as an unscaled billboarded sphere. Writes camera y and yaw.
#include "show/layers/triangle_trio_layer.h"

#include <GL/gl.h>

#include "show/layers/layer_pass.h"
#include "show/layers/sprite_batch.h"
#include "show/layers/sprite_outlines.h"
#include "show/layers/sprite_quads.h"

namespace {

constexpr int32_t borderWidth = 2;

void drawSphereAt(float x, float y)
{
    const LayerCamera& camera = layerCamera;
    spriteLoadIdentity();
    spriteTranslate(0, camera.y, camera.z);
    spriteRotate(camera.spin, 1, 1, 1);
    spriteRotate(camera.yaw, 0, 1, 0);
    spriteTranslate(x, y, 0);
    spriteRotate(-camera.yaw, 0, 1, 0);
    spriteRotate(-camera.spin, 1, 1, 1);
    drawLayerSprite(4);
}

} // namespace

bool trioCellIsInterior(int32_t row, int32_t cell)
{
    return cell >= borderWidth && cell <= triangleRows - row - borderWidth - 1 && row >= borderWidth;
}

void drawTriangleTrioLayer()
{
    const float columnPitch = triangleUnit * 0.5f;
    const float rowPitch = triangleUnit * 0.375f;
    const float halfWidth = triangleRows * columnPitch;
    const float height = triangleRows * rowPitch;
    layerCamera.y = triangleRows * rowPitch * 0.375f - 0.25f;
    layerCamera.yaw = -sceneTime() * 20;
    setSpriteBlend(GL_SRC_COLOR, GL_DST_ALPHA);
    useSprite(smallQuad, sphereRegion, spriteOutlines[sphereOutline]);
    spriteColor(0.6f, 0.5f, 0.4f);
    for (int32_t row = 0; row < triangleRows; ++row) {
        for (int32_t cell = 0; cell < triangleRows - row; ++cell) {
            if (trioCellIsInterior(row, cell))
                continue;
            const float x = row * columnPitch * 0.5f + cell * columnPitch;
            drawSphereAt(-halfWidth + x, -height + row * rowPitch);
            drawSphereAt(x, -height + row * rowPitch);
            drawSphereAt(-halfWidth * 0.5f + x, row * rowPitch);
        }
    }
}
