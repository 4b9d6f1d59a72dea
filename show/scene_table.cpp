// scene_table.cpp: the ten scenes and the scene switch.
#include "show/scene_table.h"

#include "show/layers/layer_table.h"
#include "show/overlays.h"
#include "show/render_path.h"
#include "show/show_driver.h"
#include "show/show_state.h"
#include "show/texts.h"

namespace {

// Names for the zoom column of the rows below.
constexpr bool zoom = true;
constexpr bool noZoom = false;

// A row a scene: its place, message, colour and zoom, then the layers it turns on.
// clang-format off
constexpr Scene scenes[] = {
    {"hello", 0, 0, helloText, {0.0625f, 0.09375f, 0.1875f}, zoom,
     {&Show::globeLayer}},
    {"present", 1, 0, presentText, {0.0625f, 0.09375f, 0.1875f}, zoom,
     {&Show::globeLayer, &Show::triangleTrioLayer}},
    {"title", 2, 0, titleText, {0.15625f, 0.21875f, 0.25f}, noZoom,
     {&Show::starDomeLayer, &Show::globeLayer, &Show::logoRingLayer, &Show::triangleTrioLayer,
      &Show::sideLogoLayer, &Show::edgeShadeLayer, &Show::pirateLayer, &Show::badgeLayer,
      &Show::nameStripLayer}},
    {"shaders", 4, 0, shadersText, {0.25f, 0.1875f, 0.21875f}, noZoom,
     {&Show::spiralTowerLayer, &Show::sideLogoLayer, &Show::edgeShadeLayer, &Show::pirateLayer,
      &Show::badgeLayer, &Show::nameStripLayer}},
    {"sailors", 6, 0, sailorsText, {0.0625f, 0.09375f, 0.125f}, zoom,
     {&Show::starDomeLayer, &Show::mapGridLayer, &Show::edgeShadeLayer, &Show::badgeLayer,
      &Show::nameStripLayer}},
    {"heroes", 8, 0, heroesText, {0.0625f, 0.09375f, 0.125f}, noZoom,
     {&Show::starDomeLayer, &Show::cubeShellLayer, &Show::edgeShadeLayer, &Show::creditsLayer,
      &Show::badgeLayer, &Show::nameStripLayer}},
    {"colors", 10, 0, colorSchemesText, {0.09375f, 0.0625f, 0.0625f}, noZoom,
     {&Show::pulseLatticeLayer, &Show::sideLogoLayer, &Show::edgeShadeLayer, &Show::pirateLayer,
      &Show::badgeLayer, &Show::nameStripLayer}},
    {"demo-shock", 12, 0, demoShockText, {0.0625f, 0.0625f, 0.09375f}, noZoom,
     {&Show::waveLatticeLayer, &Show::sideLogoLayer, &Show::edgeShadeLayer, &Show::pirateLayer,
      &Show::badgeLayer, &Show::nameStripLayer}},
    {"thanks", 14, 0, thanksText, {0.125f, 0.09375f, 0.1875f}, noZoom,
     {&Show::logoExtrudeLayer, &Show::edgeShadeLayer, &Show::badgeLayer, &Show::nameStripLayer}},
    {"quit", 14, 32, quitText, {0.09375f, 0.125f, 0.125f}, noZoom,
     {&Show::particleTunnelLayer}},
};
// clang-format on

// Every 3D layer and the 2D layers the scenes set go off; the scene's own come on.
void setSceneLayers(Show& state, const Scene& scene)
{
    // Every 3D layer goes off. Of the overlays, only those marked setByScenes go off, and the rest
    // keep their state across scenes.
    for (const Layer3D& layer : layerTable) {
        state.*layer.flag = 0;
    }
    for (const OverlayLayer& layer : overlayTable) {
        if (layer.setByScenes) {
            state.*layer.flag = 0;
        }
    }
    // Null entries in a scene's list are skipped.
    for (LayerFlag flag : scene.layers) {
        if (flag != nullptr) {
            state.*flag = 1;
        }
    }
}

void applyScene(const Scene& scene)
{
    Show& state = show();
    // A scene of order 1 only adds to the pass count and leaves sceneStartTime as it was; any
    // other scene restarts its time here.
    if (scene.order == 1) {
        state.orderOnePasses += 1;
    } else {
        state.sceneStartTime = state.showTime;
    }
    state.textStartTime = state.showTime;
    setSceneLayers(state, scene);
    state.currentMessage = scene.message;
    startFlash();
    if (scene.zoom && (scene.order != 1 || state.orderOnePasses > 0)) {
        startZoom();
    }
    // Each scene resets the fog colour to black and the base colour to its clear colour.
    for (int i = 0; i < 3; ++i) {
        state.clearColor[i] = scene.color[i];
        state.fogColor[i] = 0.0f;
        state.sceneBaseColor[i] = state.clearColor[i];
    }
    // The render path keeps its own fog colour, so it has to be given the new one.
    renderPath().setFogColor(state.fogColor);
}

} // namespace

const std::span<const Scene> sceneTable = scenes;

// Looks up the order and row pair, and the first match is applied: (14, 0) is thanks and (14, 32)
// is quit. A pair with no row changes nothing.
void switchScene(int32_t order, int32_t row)
{
    for (const Scene& scene : sceneTable) {
        if (scene.order == order && scene.row == row) {
            applyScene(scene);
            return;
        }
    }
}
