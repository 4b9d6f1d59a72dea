// particleTunnelLayer: the particle field as glows in a loose tube sliding along the
// view axis, then the trio prism, untextured and additive, tumbling in and out.
#pragma once
#include <cstdint>

void drawParticleTunnelLayer();

// The swing m (-1 to 1) that slides the field and flies the prism, at scene time t.
float tunnelSwing(float t);
