// The 3D glow-sprite pass: draws every enabled 3D layer of the current scene
// from the shared layer camera. Depends on the show state and render setup.
#pragma once

void draw3DLayers();
