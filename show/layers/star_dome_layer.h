// starDomeLayer: 512 twinkling glows on a huge spherical shell around the scene.
#pragma once
#include <cstdint>

void drawStarDomeLayer();

// Shell radius and twinkle phase: the dome shrinks and twinkles four times faster from
// order 6 on. The scene start is not subtracted from the phase.
float starDomeRadius(int32_t order);
float starDomePhase(int32_t order, float showTime);

// Size of element i this frame; 0 or below means the glow is not drawn.
float starGlowSize(int32_t i, float phase, float glowSize);
