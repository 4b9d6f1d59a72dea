// scene_table.cpp: the ten scenes and the scene switch.
#include "show/scene_table.h"

#include "show/layers/cube_shell_layer.h"
#include "show/layers/globe_layer.h"
#include "show/layers/layer_table.h"
#include "show/layers/logo_extrude_layer.h"
#include "show/layers/logo_ring_layer.h"
#include "show/layers/map_grid_layer.h"
#include "show/layers/particle_tunnel_layer.h"
#include "show/layers/pulse_lattice_layer.h"
#include "show/layers/spiral_tower_layer.h"
#include "show/layers/star_dome_layer.h"
#include "show/layers/triangle_trio_layer.h"
#include "show/layers/wave_lattice_layer.h"
#include "show/overlays.h"
#include "show/render_path.h"
#include "show/show_driver.h"
#include "show/show_state.h"
#include "show/texts.h"

namespace {

constexpr bool zoom = true;
constexpr bool noZoom = false;

// A row a scene: its place, message, colour and zoom, then the layers it turns on.
// clang-format off
constexpr Scene scenes[] = {
    {"hello", 0, 0, helloText, {0.0625f, 0.09375f, 0.1875f}, zoom,
     {&globeLayer}},
    {"present", 1, 0, presentText, {0.0625f, 0.09375f, 0.1875f}, zoom,
     {&globeLayer, &triangleTrioLayer}},
    {"title", 2, 0, titleText, {0.15625f, 0.21875f, 0.25f}, noZoom,
     {&starDomeLayer, &globeLayer, &logoRingLayer, &triangleTrioLayer,
      &sideLogoLayer, &edgeShadeLayer, &pirateLayer, &badgeLayer, &nameStripLayer}},
    {"shaders", 4, 0, shadersText, {0.25f, 0.1875f, 0.21875f}, noZoom,
     {&spiralTowerLayer, &sideLogoLayer, &edgeShadeLayer, &pirateLayer, &badgeLayer, &nameStripLayer}},
    {"sailors", 6, 0, sailorsText, {0.0625f, 0.09375f, 0.125f}, zoom,
     {&starDomeLayer, &mapGridLayer, &edgeShadeLayer, &badgeLayer, &nameStripLayer}},
    {"heroes", 8, 0, heroesText, {0.0625f, 0.09375f, 0.125f}, noZoom,
     {&starDomeLayer, &cubeShellLayer, &edgeShadeLayer, &creditsLayer, &badgeLayer, &nameStripLayer}},
    {"colors", 10, 0, colorSchemesText, {0.09375f, 0.0625f, 0.0625f}, noZoom,
     {&pulseLatticeLayer, &sideLogoLayer, &edgeShadeLayer, &pirateLayer, &badgeLayer, &nameStripLayer}},
    {"demo-shock", 12, 0, demoShockText, {0.0625f, 0.0625f, 0.09375f}, noZoom,
     {&waveLatticeLayer, &sideLogoLayer, &edgeShadeLayer, &pirateLayer, &badgeLayer, &nameStripLayer}},
    {"thanks", 14, 0, thanksText, {0.125f, 0.09375f, 0.1875f}, noZoom,
     {&logoExtrudeLayer, &edgeShadeLayer, &badgeLayer, &nameStripLayer}},
    {"quit", 14, 32, quitText, {0.09375f, 0.125f, 0.125f}, noZoom,
     {&particleTunnelLayer}},
};
// clang-format on

// Every 3D layer and the 2D layers the scenes set go off; the scene's own come on.
void setSceneLayers(const Scene& scene)
{
    for (const Layer3D& layer : layerTable) {
        *layer.flag = 0;
    }
    for (const OverlayLayer& layer : overlayTable) {
        if (layer.setByScenes) {
            *layer.flag = 0;
        }
    }
    for (uint8_t* flag : scene.layers) {
        if (flag != nullptr) {
            *flag = 1;
        }
    }
}

void applyScene(const Scene& scene)
{
    if (scene.order == 1) {
        orderOnePasses += 1;
    } else {
        sceneStartTime = showTime;
    }
    textStartTime = showTime;
    setSceneLayers(scene);
    currentMessage = scene.message;
    startFlash();
    if (scene.zoom && (scene.order != 1 || orderOnePasses > 0)) {
        startZoom();
    }
    for (int i = 0; i < 3; ++i) {
        clearColor[i] = scene.color[i];
        fogColor[i] = 0.0f;
        sceneBaseColor[i] = clearColor[i];
    }
    renderPath().setFogColor(fogColor);
}

} // namespace

const std::span<const Scene> sceneTable = scenes;

void switchScene(int32_t order, int32_t row)
{
    for (const Scene& scene : sceneTable) {
        if (scene.order == order && scene.row == row) {
            applyScene(scene);
            return;
        }
    }
}
