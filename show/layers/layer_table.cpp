// layer_table.cpp: the eleven 3D layers of the show in their drawing order.
#include "show/layers/layer_table.h"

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
#include "show/render_setup.h"

namespace {

// Names for the last column of the rows, so each row says whether it switches the camera step on.
constexpr bool movesCamera = true;
constexpr bool keepsCamera = false;

// Row order is drawing order, and it matters twice. First, the nine glow rows come before the two
// atlas rows, so the pass binds textures only twice. Second, layers that write camera fields (cube
// shell writes y and yaw, logo ring writes y, logo extrude writes x) change what every later row
// sees in the same frame.
constexpr Layer3D rows[] = {
    {"starDome", &Show::starDomeLayer, drawStarDomeLayer, glowTexture, movesCamera},
    {"globe", &Show::globeLayer, drawGlobeLayer, glowTexture, movesCamera},
    {"triangleTrio", &Show::triangleTrioLayer, drawTriangleTrioLayer, glowTexture, keepsCamera},
    {"spiralTower", &Show::spiralTowerLayer, drawSpiralTowerLayer, glowTexture, movesCamera},
    {"cubeShell", &Show::cubeShellLayer, drawCubeShellLayer, glowTexture, movesCamera},
    {"pulseLattice", &Show::pulseLatticeLayer, drawPulseLatticeLayer, glowTexture, keepsCamera},
    {"waveLattice", &Show::waveLatticeLayer, drawWaveLatticeLayer, glowTexture, keepsCamera},
    {"mapGrid", &Show::mapGridLayer, drawMapGridLayer, glowTexture, movesCamera},
    {"particleTunnel", &Show::particleTunnelLayer, drawParticleTunnelLayer, glowTexture, keepsCamera},
    {"logoRing", &Show::logoRingLayer, drawLogoRingLayer, atlasTexture, movesCamera},
    {"logoExtrude", &Show::logoExtrudeLayer, drawLogoExtrudeLayer, atlasTexture, keepsCamera},
};

} // namespace

// draw3DLayers reads front(), so this table must never be empty.
const std::span<const Layer3D> layerTable = rows;
