// mapGridLayer: the land map laid flat on a tilted plane as pairs of soft glows, rows
// coloured in bands with a highlighted row that swings with the off-beat pulse.
#pragma once
#include <cstdint>

struct RowColor {
    float red;
    float green;
    float blue;
};

void drawMapGridLayer();

// The highlighted row offset: mapRows * 0.2 * pulse truncated toward zero (-8 to 8).
int32_t mapHighlight(float pulse);

// Colour of map row i (0 to 34) for highlight h.
RowColor mapRowColor(int32_t row, int32_t highlight);
