// warm_up.h: draws, once after the GL set-up, what a scene switch can bring on screen, so
// that the renderer builds the programs for those GL states before the show starts instead
// of in the frame of the switch.
#pragma once

// Every 3D layer, every overlay the scenes switch and the flash, drawn once at the current
// show time and cleared away. The show's state (layer camera, measured text, flash) is left
// as it was; the GL state is left as the set-up left it, the glow texture bound.
void warmUpSceneDrawing();
