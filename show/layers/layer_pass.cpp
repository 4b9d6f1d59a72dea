// The 3D glow-sprite pass: the camera step, then every layer of the layer table whose flag is
// on, in table order, with the texture switch where the rows change texture.
#include "show/layers/layer_pass.h"

#include <algorithm>

#include "show/layers/layer_table.h"
#include "show/layers/sprite_batch.h"
#include "show/random_field.h"
#include "show/render_path.h"
#include "show/render_setup.h"
#include "show/show_inputs.h"
#include "show/show_state.h"

LayerCamera layerCamera = {};
int64_t layerDrawCount = 0;

float sceneTime()
{
    return show().showTime - show().sceneStartTime;
}

double offbeatRipple(float k, float a)
{
    const Show& state = show();
    return cosine((state.showTime - state.offbeatPulseStartTime) * k) * (a * state.offbeatPulse);
}

void drawLayerSprite(int32_t cornerCount)
{
    batchSprite(cornerCount);
    ++layerDrawCount;
}

void drawLayerQuads(const VertexSource& source, int32_t vertexCount)
{
    renderPath().draw(Primitive::quads, source, vertexCount);
    ++layerDrawCount;
    ++spriteBatchCounts().passDrawCalls;
}

void updateLayerCamera()
{
    // std::any_of, not its ranges form: emscripten's libc++ has no ranges algorithms.
    const bool stepped = std::any_of(layerTable.begin(), layerTable.end(), [](const Layer3D& layer) {
        return layer.movesCamera && show().*layer.flag;
    });
    if (!stepped)
        return;
    const float t = sceneTime();
    layerCamera.spin = static_cast<float>(cosine(0.25f * t) * 20);
    layerCamera.yaw = t * 20;
    layerCamera.y = -0.25f;
    layerCamera.z = static_cast<float>(-16 - 2.5 * cosine(0.25f * t));
}

void draw3DLayers()
{
    beginSpriteBatch();
    updateLayerCamera();
    // The driver has bound the texture of the first rows (the batch is told, so that it
    // may trim their sprites); a row with another texture has it bound before it, whether
    // or not that row is on.
    uint32_t texture = layerTable.front().texture;
    if (texturesEnabled)
        bindSpriteTexture(texture);
    for (const Layer3D& layer : layerTable) {
        if (layer.texture != texture) {
            texture = layer.texture;
            if (texturesEnabled)
                bindSpriteTexture(texture);
        }
        if (show().*layer.flag)
            layer.draw();
    }
    endSpriteBatch();
}
