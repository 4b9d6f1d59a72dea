// overlay_layout.h: the 2D layout: where the 2D layers draw and the quads they draw, every
// size a multiple of pixelScale, computed from the screen size at each window creation.
#pragma once
#include <cstdint>

// A quad cut from the atlas: corners top-right, top-left, bottom-left, bottom-right
// (integer pixels) and the matching texture corners.
struct Sprite {
    int32_t corners[8];
    float texCoords[8];
};

constexpr float pirateRestVTop = 0.34375f; // the pirate body's upper texture edge at rest

// Every member starts at the value the program starts with, until the first window.
struct OverlayLayout {
    int32_t overlayWidth = 0; // W and H the layout was computed for
    int32_t overlayHeight = 0;
    int32_t pixelScale = 1; // screenWidth / 400; every 2D size is a multiple of it
    int32_t barHeight = 0;  // loading bar height: trunc(H x 0.01f)
    int32_t edgeBand = 0;   // height of each edge-shade band: H / 4
    int32_t sideLogoY = 0;  // side logo's top (its x varies per frame)
    int32_t pirateX = 0, pirateY = 0;
    int32_t hatX = 0, hatY = 0;
    int32_t creditsX = 0, creditsY = 0;
    int32_t badgeX = 0, badgeY = 0;
    int32_t nameStripX = 0, nameStripY = 0;

    Sprite sideLogoSprite = {};
    Sprite pirateBodySprite = {}; // bottom corners and top texture edge rewritten per frame
    Sprite hatSprite = {};
    Sprite creditsSprite = {};
    Sprite badgeSprite = {};
    Sprite nameStripSprite = {};
    int32_t fullScreenQuad[8] = {};
    int32_t edgeShadeCorners[16] = {}; // the top band's quad, then the bottom band's
    float edgeShadeColors[32] = {};    // red, green, blue, alpha of each corner
    float scanlineTexCoords[8] = {};   // paired with fullScreenQuad
};

// The layout for a screen of width x height.
OverlayLayout overlayLayout(int32_t width, int32_t height);

// Lays the show's 2D layers out for a screen of width x height (window creation; also on a
// toggle).
void computeOverlayLayout(int32_t width, int32_t height);
