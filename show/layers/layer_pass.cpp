// The 3D glow-sprite pass: camera step, the eleven layers in their fixed order, and the
// atlas bind before the logo layers. Depends on: show state, render setup, random field
// (cosine), app state (texturesEnabled), GL, the layer files.
#include "show/layers/layer_pass.h"

#include <GL/gl.h>

#include "app/app_state.h"
#include "show/layers/cube_shell_layer.h"
#include "show/layers/globe_layer.h"
#include "show/layers/logo_extrude_layer.h"
#include "show/layers/logo_ring_layer.h"
#include "show/layers/map_grid_layer.h"
#include "show/layers/particle_tunnel_layer.h"
#include "show/layers/pulse_lattice_layer.h"
#include "show/layers/spiral_tower_layer.h"
#include "show/layers/star_dome_layer.h"
#include "show/layers/triangle_trio_layer.h"
#include "show/layers/wave_lattice_layer.h"
#include "show/random_field.h"
#include "show/render_setup.h"
#include "show/show_state.h"

LayerCamera layerCamera = {};
int64_t layerDrawCount = 0;

float sceneTime()
{
    return showTime - sceneStartTime;
}

double offbeatRipple(float k, float a)
{
    return cosine((showTime - offbeatPulseStartTime) * k) * (a * offbeatPulse);
}

void drawLayerQuads(int32_t vertexCount)
{
    glDrawArrays(GL_QUADS, 0, vertexCount);
    ++layerDrawCount;
}

void updateLayerCamera()
{
    if (!(globeLayer || logoRingLayer || spiralTowerLayer || starDomeLayer || mapGridLayer || cubeShellLayer))
        return;
    const float t = sceneTime();
    layerCamera.spin = static_cast<float>(cosine(0.25f * t) * 20);
    layerCamera.yaw = t * 20;
    layerCamera.y = -0.25f;
    layerCamera.z = static_cast<float>(-16 - 2.5 * cosine(0.25f * t));
}

void draw3DLayers()
{
    updateLayerCamera();
    if (starDomeLayer)
        drawStarDomeLayer();
    if (globeLayer)
        drawGlobeLayer();
    if (triangleTrioLayer)
        drawTriangleTrioLayer();
    if (spiralTowerLayer)
        drawSpiralTowerLayer();
    if (cubeShellLayer)
        drawCubeShellLayer();
    if (pulseLatticeLayer)
        drawPulseLatticeLayer();
    if (waveLatticeLayer)
        drawWaveLatticeLayer();
    if (mapGridLayer)
        drawMapGridLayer();
    if (particleTunnelLayer)
        drawParticleTunnelLayer();
    if (texturesEnabled)
        glBindTexture(GL_TEXTURE_2D, atlasTexture);
    if (logoRingLayer)
        drawLogoRingLayer();
    if (logoExtrudeLayer)
        drawLogoExtrudeLayer();
}
