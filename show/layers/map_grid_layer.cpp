// mapGridLayer: rows 0 to 34 and columns 4 to 67 of the land map as a plane of
// billboarded glow pairs, walked by relative translations without reloading the matrix.
#include "show/layers/map_grid_layer.h"

#include <GL/gl.h>

#include "show/layers/land_map.h"
#include "show/layers/layer_pass.h"
#include "show/layers/sprite_batch.h"
#include "show/layers/sprite_outlines.h"
#include "show/layers/sprite_quads.h"
#include "show/show_state.h"

namespace {

// drawFacingGlow turns by its negative so each glow faces the viewer again.
constexpr float planeTilt = 30.0f; // degrees about x

// The glow at the current cell, turned back to face the viewer.
void drawFacingGlow(float spin)
{
    // Undoes the camera's spin-then-tilt in reverse order, then reapplies both, so the matrix
    // comes back unchanged and the walk continues.
    spriteRotate(-planeTilt, 1, 0, 0);
    spriteRotate(-spin, 1, 1, 1);
    drawLayerSprite(4);
    spriteRotate(spin, 1, 1, 1);
    spriteRotate(planeTilt, 1, 0, 0);
}

void drawMapRow(const uint8_t* rowCells, float spin, float lift)
{
    // With a whole mapColumns N, a row advances 7 + (N - 7) = N cells, the full width that the
    // end-of-row step in drawMapGridLayer takes back.
    spriteTranslate(mapCellSize * 7, 0, 0);
    for (int32_t column = 4; static_cast<float>(column) < mapColumns - 3; ++column) {
        spriteTranslate(mapCellSize, 0, 0);
        // The step comes first, so skipped cells still advance.
        if (rowCells[column] != 1)
            continue;
        drawFacingGlow(spin);
        spriteTranslate(0, 0, lift);
        drawFacingGlow(spin);
        spriteTranslate(0, 0, -lift);
    }
}

} // namespace

int32_t mapHighlight(float pulse)
{
    return static_cast<int32_t>(mapRows * 0.2f * pulse);
}

RowColor mapRowColor(int32_t row, int32_t highlight)
{
    // Row 0 gets half and row 1 three quarters of the gradient's row-0 colour {0.25, 0.75, 1};
    // later checks override earlier ones.
    RowColor c = {row * 0.0125f + 0.25f, 0.75f - row * 0.025f, 1.0f - row * 0.025f};
    if (row == 0)
        c = {0.125f, 0.375f, 0.5f};
    if (row == 1)
        c = {0.1875f, 0.5625f, 0.75f};
    if (static_cast<float>(highlight) > mapRows - 22 - row) {
        const float fromBottom = mapRows - 8 - row;
        c = {fromBottom * 0.025f + 0.5f, 0.375f, fromBottom * 0.0125f + 0.125f};
    }
    // With highlight 5 the green row is 16.
    if (highlight == 21 - row)
        c = {0.25f, 1.0f, 0.25f};
    return c;
}

void drawMapGridLayer()
{
    const float pulse = static_cast<float>(offbeatRipple(16, 1));
    LayerCamera& camera = layerCamera;
    camera.x = -mapCellSize * 0.5f * mapColumns;
    camera.y = -4.0f;
    const float halfHeight = mapCellSize * 0.5f * mapRows;
    // A pulse of 0 gives 0.125 and a pulse of 1 gives 0.5; the plane is raised by lift as well, so
    // each pair sits lift and twice lift above it.
    const float lift = 0.375f * pulse + 0.125f;
    setSpriteBlend(GL_DST_COLOR, GL_DST_ALPHA);
    useSprite(mapQuad, glowRegion, spriteOutlines[glowOutline]);
    spriteLoadIdentity();
    spriteTranslate(-1, camera.y, camera.z);
    spriteRotate(camera.spin, 1, 1, 1);
    spriteRotate(planeTilt, 1, 0, 0);
    spriteTranslate(camera.x, halfHeight, lift);
    const int32_t highlight = mapHighlight(pulse);
    for (int32_t row = 0; static_cast<float>(row) < mapRows - 8; ++row) {
        const RowColor c = mapRowColor(row, highlight);
        spriteColor(c.red, c.green, c.blue);
        // Rows are strided by landMapColumns, not mapColumns.
        drawMapRow(landMap + row * landMapColumns, camera.spin, lift);
        // Back to the start of the row, one row down.
        spriteTranslate(camera.x * 2, -mapCellSize, 0);
    }
}
