// show_fixture.h: draws the show headless at a chosen size and moment and reads the
// picture back. A synthetic atlas with self-describing texels makes glyphs, sprites and the
// scanline row recognisable from the pixels alone.
#pragma once
#include <cstdint>
#include <vector>

struct Rgb {
    int r, g, b;
};

struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<unsigned char> rgba;    // rows bottom first, as GL reads them
    Rgb at(int32_t x, int32_t y) const; // y counted from the top
};

// Reads the frame just drawn.
Picture readPicture();

// Test atlas (image coordinates from the top-left): glyph cell of code c has texels
// (red c, green 16 + 32 dx, blue 16 + 32 dy) for its column dx and row dy; every sprite
// rectangle is white; the label is white with one black texel at (200, 3); the bottom row
// alternates black (even columns) and gray 128 (odd).
constexpr int32_t labelDarkTexelX = 200;
constexpr int32_t labelDarkTexelY = 3;
Rgb testAtlasTexel(int32_t x, int32_t y);
// Registers the test atlas as resource 259; call before openShow.
void useTestAtlas();

// Opens a hidden width x height GL window and makes the show's window state for it
// (screen size, layout, projection, initGL), with the show state at its start values and
// the virtual clock at 0.
bool openShow(int32_t width, int32_t height);
void closeShow();

// The show's song, as the program loads it from resource 305. With fixtureSong, or when no
// song is embedded, a fixture song is registered as 305 first: 15 orders of one empty
// 52-row pattern (long enough to watch a second after row 32), restarting at order 1,
// speed 3 at 125 BPM (60 ms rows of three output blocks, so every row is heard). False
// when the song cannot be loaded.
constexpr int32_t fixtureRowCount = 52;
constexpr double fixtureRowSeconds = 0.06;
bool loadShowSong(bool fixtureSong);
void freeShowSong();

// Moves the virtual clock to seconds, lets the audio thread catch up with the device and
// runs one frame of the show there.
void runFrameAt(double seconds);

// Turns every 2D layer off, scanlines and boot screen included.
void clearOverlayFlags();
// Draws only the 2D pass over a clear colour, with the atlas bound.
void drawOverlaysOver(float red, float green, float blue);

// The colour a GL colour value in 0..1 becomes in the 8-bit picture.
int byteOf(float value);
