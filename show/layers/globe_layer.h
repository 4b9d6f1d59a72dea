// globeLayer: the land map wrapped around a spinning globe of 43 x 71 arrow sprites.
#pragma once
#include <cstdint>

// Colour, size and lift of one globe cell. size 0 or below: the cell is not drawn.
struct GlobeCell {
    float red;
    float green;
    float blue;
    float size;
    float lift; // towards the viewer: 1.5 for land and the marked row, 0 for sea
};

constexpr int32_t globeMarkedRow = 22; // drawn as land along its whole length

void drawGlobeLayer();

// Row swell with the off-beat pulse; elapsed is showTime - offbeatPulseStartTime.
float globeRowRipple(int32_t row, float elapsed, float pulse);

// One cell at scene time t. The sea is blackened unless seaVisible (the logo ring is on).
GlobeCell globeCell(int32_t row, int32_t column, bool land, float t, float ripple, bool seaVisible);
