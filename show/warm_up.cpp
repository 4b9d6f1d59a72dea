// warm_up.cpp: one draw of every layer a scene switch can turn on, thrown away. A software
// renderer compiles a program for each new combination of blend, fog, texture and vertex
// layout the first time it is drawn with, which at a scene switch costs several frames.
#include "show/warm_up.h"

#include <GL/gl.h>

#include "show/layers/layer_pass.h"
#include "show/layers/layer_table.h"
#include "show/layers/sprite_batch.h"
#include "show/overlays.h"
#include "show/render_setup.h"
#include "show/show_inputs.h"
#include "show/show_state.h"
#include "show/text_writer.h"

namespace {

void warmUpLayers()
{
    setPerspective(screenWidth, screenHeight);
    for (const Layer3D& layer : layerTable) {
        beginSpriteBatch();
        if (texturesEnabled)
            bindSpriteTexture(layer.texture);
        layer.draw();
        endSpriteBatch();
    }
}

void warmUpOverlays()
{
    setOrtho(screenWidth, screenHeight);
    for (const OverlayLayer& overlay : overlayTable) {
        if (overlay.setByScenes)
            overlay.draw();
    }
    drawFlashLayer(); // starts with every switch
}

} // namespace

void warmUpSceneDrawing()
{
    const LayerCamera camera = layerCamera;
    const char* text = drawnText;
    const uint8_t flash = show().flashLayer;
    RenderPath& path = renderPath();
    path.setTexturing(true);
    path.setBlending(true);
    warmUpLayers();
    warmUpOverlays();
    layerCamera = camera;
    drawnText = text;
    measureText();
    show().flashLayer = flash;
    // Back to the state the set-up leaves: the frame sets the rest itself.
    path.clear(0, 0, 0);
    path.setTexturing(false);
    path.setBlending(false);
    path.setBlend(GL_ONE, GL_ZERO);
    path.setColor(1, 1, 1, 1);
    path.bindTexture(glowTexture);
    setPerspective(screenWidth, screenHeight);
}
