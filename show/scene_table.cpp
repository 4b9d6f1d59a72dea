// scene_table.cpp: the ten scenes and the scene switch.
// Depends on: show_state, show_driver (startFlash, startZoom), texts, GL (fog colour).
#include "show/scene_table.h"

#include <GL/gl.h>

#include "show/show_driver.h"
#include "show/show_state.h"
#include "show/texts.h"

uint8_t* const sceneLayerFlags[sceneLayerCount] = {
    &starDomeLayer,     &globeLayer,       &triangleTrioLayer, &spiralTowerLayer,    &cubeShellLayer,
    &pulseLatticeLayer, &waveLatticeLayer, &mapGridLayer,      &particleTunnelLayer, &logoRingLayer,
    &logoExtrudeLayer,  &sideLogoLayer,    &edgeShadeLayer,    &pirateLayer,         &creditsLayer,
    &badgeLayer,        &nameStripLayer,
};

namespace {

enum SceneLayerBit : uint32_t {
    StarDome = 1u << 0,
    Globe = 1u << 1,
    TriangleTrio = 1u << 2,
    SpiralTower = 1u << 3,
    CubeShell = 1u << 4,
    PulseLattice = 1u << 5,
    WaveLattice = 1u << 6,
    MapGrid = 1u << 7,
    ParticleTunnel = 1u << 8,
    LogoRing = 1u << 9,
    LogoExtrude = 1u << 10,
    SideLogo = 1u << 11,
    EdgeShade = 1u << 12,
    Pirate = 1u << 13,
    Credits = 1u << 14,
    Badge = 1u << 15,
    NameStrip = 1u << 16,
};

// The sprite frame most scenes share.
constexpr uint32_t spriteFrame = SideLogo | EdgeShade | Pirate | Badge | NameStrip;

void applyScene(const Scene& scene)
{
    if (scene.order == 1) {
        loopCount += 1;
    } else {
        sceneStartTime = showTime;
    }
    textStartTime = showTime;
    for (int i = 0; i < sceneLayerCount; ++i) {
        *sceneLayerFlags[i] = (scene.layers >> i) & 1u;
    }
    currentMessage = scene.message;
    startFlash();
    if (scene.zoom && (scene.order != 1 || loopCount > 0)) {
        startZoom();
    }
    for (int i = 0; i < 3; ++i) {
        clearColor[i] = scene.color[i];
        fogColor[i] = 0.0f;
        sceneBaseColor[i] = clearColor[i];
    }
    glFogfv(GL_FOG_COLOR, fogColor);
}

} // namespace

const Scene* sceneTable()
{
    static const Scene table[sceneCount] = {
        {0, 0, helloText, {0.0625f, 0.09375f, 0.1875f}, Globe, true},
        {1, 0, presentText, {0.0625f, 0.09375f, 0.1875f}, Globe | TriangleTrio, true},
        {2,
         0,
         titleText,
         {0.15625f, 0.21875f, 0.25f},
         StarDome | Globe | LogoRing | TriangleTrio | spriteFrame,
         false},
        {4, 0, shadersText, {0.25f, 0.1875f, 0.21875f}, SpiralTower | spriteFrame, false},
        {6,
         0,
         sailorsText,
         {0.0625f, 0.09375f, 0.125f},
         StarDome | MapGrid | EdgeShade | Badge | NameStrip,
         true},
        {8,
         0,
         heroesText,
         {0.0625f, 0.09375f, 0.125f},
         StarDome | CubeShell | EdgeShade | Credits | Badge | NameStrip,
         false},
        {10, 0, colorSchemesText, {0.09375f, 0.0625f, 0.0625f}, PulseLattice | spriteFrame, false},
        {12, 0, demoShockText, {0.0625f, 0.0625f, 0.09375f}, WaveLattice | spriteFrame, false},
        {14, 0, thanksText, {0.125f, 0.09375f, 0.1875f}, LogoExtrude | EdgeShade | Badge | NameStrip, false},
        {14, 32, quitText, {0.09375f, 0.125f, 0.125f}, ParticleTunnel, false},
    };
    return table;
}

void switchScene(int32_t order, int32_t row)
{
    const Scene* table = sceneTable();
    for (int i = 0; i < sceneCount; ++i) {
        if (table[i].order == order && table[i].row == row) {
            applyScene(table[i]);
            return;
        }
    }
}
