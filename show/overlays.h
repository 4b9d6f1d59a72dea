// overlays.h: the 2D layout and the 2D pass drawn over the 3D layers: sprites from the
// atlas, edge shade, loading bars, flash and scanlines, plus the desktop window and the
// debug panel from their own files.
#pragma once
#include <cstdint>
#include <span>

#include "show/show_state.h"

// A quad cut from the atlas: corners top-right, top-left, bottom-left, bottom-right
// (integer pixels) and the matching texture corners.
struct Sprite {
    int32_t corners[8];
    float texCoords[8];
};

extern int32_t overlayWidth; // W and H the layout was computed for
extern int32_t overlayHeight;
extern int32_t pixelScale; // screenWidth / 400; every 2D size is a multiple of it
extern int32_t barHeight;  // loading bar height: trunc(H x 0.01f)
extern int32_t edgeBand;   // height of each edge-shade band: H / 4
extern int32_t sideLogoY;  // side logo's top (its x varies per frame)
extern int32_t pirateX, pirateY;
extern int32_t hatX, hatY;
extern int32_t creditsX, creditsY;
extern int32_t badgeX, badgeY;
extern int32_t nameStripX, nameStripY;

extern Sprite sideLogoSprite;
extern Sprite pirateBodySprite; // bottom corners and top texture edge rewritten per frame
extern Sprite hatSprite;
extern Sprite creditsSprite;
extern Sprite badgeSprite;
extern Sprite nameStripSprite;
extern int32_t fullScreenQuad[8];

// Fills the layout for a screen of width x height (window creation; also on a toggle).
void computeOverlayLayout(int32_t width, int32_t height);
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
