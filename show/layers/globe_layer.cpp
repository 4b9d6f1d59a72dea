// globeLayer: rows of arrow sprites on a sphere of radius 6, land raised 1.5 towards the
// viewer and warm, the sea rippling with colour waves (black unless the logo ring is on),
// every arrow turned by its colour.
#include "show/layers/globe_layer.h"

#include <GL/gl.h>

#include "show/layers/land_map.h"
#include "show/layers/layer_pass.h"
#include "show/layers/sprite_batch.h"
#include "show/layers/sprite_outlines.h"
#include "show/layers/sprite_quads.h"
#include "show/random_field.h"
#include "show/show_state.h"

namespace {

constexpr float globeRadius = 6.0f;
constexpr float degreesToRadians = showPi / 180;

// These four sea rows are lifted by 0.125, 0.125, 0.25 before the wave colouring.
bool isTintedSeaRow(int32_t row)
{
    return row == 6 || row == 14 || row == 30 || row == 38;
}

// cell indexes landMap and advances once per column, drawn or skipped, so after row r it points at
// (r + 1) · 71; the caller must start it at 0 and pass it through the rows in order.
void drawGlobeRow(int32_t row, float t, int32_t& cell)
{
    const LayerCamera& camera = layerCamera;
    // Rows run from 0° to about 136.7°; the latitude − 70 turn below maps them to −70° through
    // about 66.7°.
    const float latitude = (140.0f / 43.0f) * row;
    float rowYaw = t * 12 - 3.1415927f;
    // Even rows move by half a column step (360/71 / 2), staggering neighbouring rows.
    if (row % 2 == 0)
        rowYaw += 180.0f / 71.0f;
    const Show& state = show();
    const float ripple =
        globeRowRipple(row, state.showTime - state.offbeatPulseStartTime, state.offbeatPulse);
    const bool seaVisible = state.logoRingLayer;
    for (int32_t column = 0; static_cast<float>(column) < mapColumns; ++column, ++cell) {
        const GlobeCell c = globeCell(row, column, landMap[cell] != 0, t, ripple, seaVisible);
        if (c.size <= 0)
            continue;
        const float cellYaw = (360.0f / 71.0f) * column + rowYaw;
        spriteLoadIdentity();
        spriteColor(c.red, c.green, c.blue);
        // lift is added to the depth, so land sits 1.5 nearer the viewer than the sea.
        spriteTranslate(0, camera.y, camera.z + c.lift);
        spriteRotate(camera.spin, 1, 1, 1);
        spriteRotate(cellYaw, 0, 1, 0);
        spriteRotate(latitude - 70, 1, 0, 0);
        // The sphere radius is applied after the yaw and latitude turns, which are then undone so
        // the arrow faces the viewer.
        spriteTranslate(0, 0, globeRadius);
        spriteRotate(70 - latitude, 1, 0, 0);
        spriteRotate(-cellYaw, 0, 1, 0);
        // The undoing spin turns about (1, 1, 0), not the forward (1, 1, 1).
        spriteRotate(-camera.spin, 1, 1, 0);
        // Each arrow turns by 720° per unit of red above blue.
        spriteRotate((c.red - c.blue) * 720, 0, 0, 1);
        spriteScale(c.size, c.size, 0);
        drawLayerSprite(4);
    }
}

} // namespace

// Each row's phase is offset by 32° per row. With pulse 0 the ripple is 0.
float globeRowRipple(int32_t row, float elapsed, float pulse)
{
    return static_cast<float>(cosine((elapsed + row * degreesToRadians * 32) * 12) * (0.5f * pulse));
}

GlobeCell globeCell(int32_t row, int32_t column, bool land, float t, float ripple, bool seaVisible)
{
    GlobeCell c = {};
    // The base size depends on latitude: mid rows (about 21.5) get 0.75, and rows 0 and 43 get
    // about −0.52. A travelling column wave of ±0.5 and the ripple are then added, and the sum is
    // clamped at 0.
    c.size = static_cast<float>(cosine(((280.0f / 43.0f) * row - 140) * degreesToRadians) * 0.5 + 0.25);
    c.size =
        static_cast<float>(cosine((t * 12 + (360.0f / 71.0f) * column) * degreesToRadians) * 0.5 + c.size);
    c.size += ripple;
    if (c.size < 0)
        c.size = 0;
    // The marked row is forced to land along every column, with less green and blue than ordinary
    // land.
    const bool drawnAsLand = land || row == globeMarkedRow;
    if (drawnAsLand) {
        c.red = 0.875f;
        c.green = row == globeMarkedRow ? 0.125f : 0.375f;
        c.blue = row == globeMarkedRow ? 0.1f : 0.625f;
        c.lift = 1.5f;
    } else {
        c.red = 0.2f;
        c.green = 0.15f;
        c.blue = 0.1f;
        if (isTintedSeaRow(row)) {
            c.red += 0.125f;
            c.green += 0.125f;
            c.blue += 0.25f;
        }
        // The sea's wave phase mixes column and row, moving with t · 2; it changes size and tints
        // red, green and blue.
        const float wave = static_cast<float>(cosine((720.0f / 71.0f) * column * degreesToRadians) *
                                                  (((360.0f / 43.0f) * row + (360.0f / 71.0f) * column) * 8) *
                                                  degreesToRadians +
                                              t * 2);
        c.size = static_cast<float>(cosine(wave) * 0.25 - sine(wave) * 0.25 + c.size);
        c.red = static_cast<float>(c.red + cosine(wave) * 0.125);
        c.green = static_cast<float>(c.green + sine(wave) * 0.125);
        c.blue = static_cast<float>(c.blue - cosine(wave) * 0.125);
    }
    // Undrawn cells return before their colours are scaled; the caller skips them by size alone.
    if (c.size <= 0)
        return c;
    // At size 1 red keeps its value and blue is halved.
    c.red *= c.size;
    c.blue -= c.blue * 0.5f * c.size;
    // Sea keeps its size and is still drawn as black arrows when the sea is hidden.
    if (!seaVisible && !drawnAsLand)
        c.red = c.green = c.blue = 0;
    return c;
}

void drawGlobeLayer()
{
    const float t = sceneTime();
    setSpriteBlend(GL_DST_COLOR, GL_DST_ALPHA);
    useSprite(smallQuad, arrowRegion, spriteOutlines[arrowOutline]);
    int32_t cell = 0;
    for (int32_t row = 0; static_cast<float>(row) < mapRows; ++row)
        drawGlobeRow(row, t, cell);
}
