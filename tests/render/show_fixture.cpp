// show_fixture.cpp: headless window, test atlas and read-back for the render tests.
#include "show_fixture.h"

#include <GL/gl.h>

#include <cmath>

#include "app/app_state.h"
#include "app/embedded_song.h"
#include "app/frame_timer.h"
#include "app/gl_window.h"
#include "music/loader.h"
#include "music/playback.h"
#include "platform/platform.h"
#include "show/overlay_layout.h"
#include "show/overlays.h"
#include "show/render_setup.h"
#include "show/show_driver.h"
#include "show/show_state.h"
#include "tools/xm_writer/xm_writer.h"

using namespace kelpplay;

namespace {

// The atlas is square, 256 texels a side, so the bottom texel row read as a scanline pattern has y
// = 255.
constexpr int32_t atlasSize = 256;

// Ends are exclusive: a rectangle {128, 0, 144, 16} covers x 128..143 and y 0..15.
struct AtlasRect {
    int32_t x0, y0, x1, y1;
};
// Sprite rectangles of the atlas (exclusive ends).
constexpr AtlasRect spriteRects[] = {
    {216, 16, 256, 254}, // side logo
    {0, 168, 120, 254},  // pirate
    {0, 65, 70, 108},    // hat
    {112, 84, 216, 160}, // credits
    {128, 0, 144, 16},   // badge
    {128, 16, 208, 21},  // name strip
    {192, 0, 256, 8},    // label
};

std::vector<unsigned char> atlasFile;
std::vector<uint8_t> songFile;

std::vector<uint8_t> fixtureSongBytes()
{
    XmSong xm;
    xm.defaultSpeed = 3;
    xm.defaultBpm = 125;
    xm.restartPosition = 1;
    xm.orders.assign(15, 0);
    xm.patterns.push_back(makeXmPattern(fixtureRowCount, xm.channelCount));
    return writeXm(xm);
}

// Appends the low count bytes of value, least significant first: value 54 with count 4 gives 54,
// 0, 0, 0.
void putLittle(std::vector<unsigned char>* bytes, uint32_t value, int count)
{
    for (int i = 0; i < count; ++i) {
        bytes->push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
}

} // namespace

// The bottom row is checked first, then sprites, then glyph cells, so a sprite texel is never read
// as a glyph. Glyph cells are 8 x 8 texels, 16 to a row across x < 128: texel (9, 20) has code 2 *
// 16 + 1 = 33 and returns {33, 48, 144}. Texels outside any glyph or sprite are black.
Rgb testAtlasTexel(int32_t x, int32_t y)
{
    if (y == atlasSize - 1) {
        return x % 2 ? Rgb{128, 128, 128} : Rgb{0, 0, 0};
    }
    for (const AtlasRect& r : spriteRects) {
        if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) {
            const bool dark = x == labelDarkTexelX && y == labelDarkTexelY;
            return dark ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
        }
    }
    const int32_t code = (y / 8) * 16 + x / 8;
    if (x < 128 && code >= 32 && code < 128) {
        return {code, 16 + 32 * (x % 8), 16 + 32 * (y % 8)};
    }
    return {0, 0, 0};
}

// Builds an uncompressed 24-bit BMP in memory: a 14-byte file header and 40-byte info header, so
// pixels start at byte 54. Rows are written bottom first and each texel as blue, green, red, as
// BMP requires. atlasFile stays alive after the call because the registered resource points into
// it.
void useTestAtlas()
{
    atlasFile.clear();
    const uint32_t pixelBytes = atlasSize * atlasSize * 3;
    atlasFile.push_back('B');
    atlasFile.push_back('M');
    putLittle(&atlasFile, 54 + pixelBytes, 4);
    putLittle(&atlasFile, 0, 4);
    putLittle(&atlasFile, 54, 4);
    putLittle(&atlasFile, 40, 4);
    putLittle(&atlasFile, atlasSize, 4);
    putLittle(&atlasFile, atlasSize, 4);
    putLittle(&atlasFile, 1, 2);
    putLittle(&atlasFile, 24, 2);
    putLittle(&atlasFile, 0, 4);
    putLittle(&atlasFile, pixelBytes, 4);
    putLittle(&atlasFile, 2835, 4);
    putLittle(&atlasFile, 2835, 4);
    putLittle(&atlasFile, 0, 4);
    putLittle(&atlasFile, 0, 4);
    for (int32_t row = atlasSize - 1; row >= 0; --row) {
        for (int32_t x = 0; x < atlasSize; ++x) {
            const Rgb c = testAtlasTexel(x, row);
            atlasFile.push_back(static_cast<unsigned char>(c.b));
            atlasFile.push_back(static_cast<unsigned char>(c.g));
            atlasFile.push_back(static_cast<unsigned char>(c.r));
        }
    }
    platformRegisterResource(atlasTexture, atlasFile.data(), static_cast<int32_t>(atlasFile.size()));
}

// rgba holds rows bottom first while y counts from the top, so the row is flipped: at height 100,
// y = 0 reads row 99.
Rgb Picture::at(int32_t x, int32_t y) const
{
    const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

Picture readPicture()
{
    Picture picture;
    picture.width = screenWidth;
    picture.height = screenHeight;
    picture.rgba.resize(static_cast<size_t>(screenWidth) * screenHeight * 4);
    // Tight packing makes each row exactly width * 4 bytes, as the index in Picture::at assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, screenWidth, screenHeight, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
    return picture;
}

// The virtual clock is set before the window opens. The state reset, screen size, layout and
// projection come before initGL. Returns false if the headless context or initGL fails.
bool openShow(int32_t width, int32_t height)
{
    platformUseVirtualClock(true);
    platformSetVirtualTime(0.0);
    if (!platformOpenHeadlessGL(width, height)) {
        return false;
    }
    resetShowState();
    screenWidth = width;
    screenHeight = height;
    computeOverlayLayout(width, height);
    setPerspective(width, height);
    if (!initGL()) {
        return false;
    }
    createFrameTimer();
    frameClock = readFrameTimer;
    return true;
}

void closeShow()
{
    deleteFrameTimer();
    platformCloseHeadlessGL();
    platformUseVirtualClock(false);
}

void clearOverlayFlags()
{
    // Each table entry names its flag as a member pointer into the show state, so clearing them
    // all needs no list of layer names.
    for (const OverlayLayer& layer : overlayTable) {
        show().*layer.flag = 0;
    }
}

void drawOverlaysOver(float red, float green, float blue)
{
    glClearColor(red, green, blue, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    setOrtho(screenWidth, screenHeight);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    drawOverlays();
}

// Rounds to the nearest byte: 0.25 gives 63.75 and then 64.
int byteOf(float value)
{
    return static_cast<int>(std::lround(value * 255.0f));
}

// The embedded song is looked up only on the first call, before any fixture song is registered
// under the same id; a later lookup would find the fixture instead. Passing false after a fixture
// call registers the remembered embedded bytes again.
bool loadShowSong(bool fixtureSong)
{
    // The embedded song, remembered before a fixture takes its id.
    static const unsigned char* embeddedBytes = nullptr;
    static int32_t embeddedSize = 0;
    static bool looked = false;
    if (!looked) {
        looked = true;
        platformFindResource(songResource, &embeddedBytes, &embeddedSize);
    }
    if (fixtureSong || embeddedBytes == nullptr) {
        songFile = fixtureSongBytes();
        platformRegisterResource(songResource, songFile.data(), static_cast<int32_t>(songFile.size()));
    } else {
        platformRegisterResource(songResource, embeddedBytes, embeddedSize);
    }
    song = loadEmbeddedSong();
    return song != nullptr;
}

void freeShowSong()
{
    // Clearing the pointer leaves no freed module in song for later code to use.
    freeEmbeddedSong(song);
    song = nullptr;
}

// The clock moves first and the audio thread catches up before the frame runs, so the frame sees
// the sound of its own moment.
void runFrameAt(double seconds)
{
    platformSetVirtualTime(seconds);
    waitForAudioCatchUp();
    runFrame();
}
