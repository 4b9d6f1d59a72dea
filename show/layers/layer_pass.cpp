// The 3D glow-sprite pass (filled in as the layers land).
#include "show/layers/layer_pass.h"

void draw3DLayers() {}
