// logoExtrudeLayer: the logo text flat and slightly tilted, every glyph repeated in 32
// slices towards the viewer, the block swaying from side to side.
#pragma once
#include <cstdint>

extern int32_t extrudeSlices; // set to 32 each time the layer runs

void drawLogoExtrudeLayer();

// Camera x for scene time t and the text's longest line: the left edge of the block.
float logoExtrudeLeft(float t, int32_t longestLine);
