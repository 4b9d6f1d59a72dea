// overlays.h: the 2D pass drawn over the 3D layers: sprites from the atlas, edge shade,
// loading bars, flash and scanlines, plus the desktop window and the debug panel from their
// own files, each where the show's layout (overlay_layout.h) puts it.
#pragma once
#include <cstdint>
#include <span>

#include "show/show_state.h"

struct VertexSource;
// Quads of integer pixel corners (x, y pairs), their texture coordinates (null: none) and
// their colours (red, green, blue, alpha; null: the current colour).
VertexSource pixelQuads(const int32_t* corners, const float* texCoords, const float* colors = nullptr);
// One untextured quad in the current colour, model-view reset first.
void drawRect(int32_t x, int32_t y, int32_t width, int32_t height);
// One layer of the 2D pass.
struct OverlayLayer {
    const char* name; // "pirate": its flag is pirateLayer, its procedure drawPirateLayer
    LayerFlag flag;   // on = drawn
    void (*draw)();
    bool setByScenes; // switched by the scene table; the others by the driver and the hotkeys
};

// The 2D layers in their drawing order.
extern const std::span<const OverlayLayer> overlayTable;

// The 2D pass: every layer of overlayTable whose flag is on, in order.
void drawOverlays();

// The layers of this file, each drawn by drawOverlays while its flag is on.
void drawSideLogoLayer();
void drawEdgeShadeLayer();
void drawPirateLayer();
void drawCreditsLayer();
void drawLoadingBarsLayer();
void drawFlashLayer();
void drawBadgeLayer();
void drawNameStripLayer();
void drawScanlineLayer();
