// Render tests of the 3D layer pass: which layers draw, how many sprites, the camera
// fields and GL state each leaves for the next, and what the sprites do to the picture.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "layer_render_fixture.h"
#include "show/layers/globe_layer.h"
#include "show/layers/sprite_batch.h"
#include "show/texts.h"

namespace {

using LayerPass = LayerRenderTest;

// Counts the bytes above 32, read as unsigned so codes of 128 and up count while spaces and
// control codes such as '\r' do not; this matches how the logo layers draw one glyph per such
// code.
int64_t visibleCodes(const char* text)
{
    int64_t count = 0;
    for (const char* c = text; *c != 0; ++c)
        count += static_cast<uint8_t>(*c) > 32;
    return count;
}

// With every layer flag off the pass still binds the atlas, draws nothing and leaves every byte of
// the camera as it was set.
TEST_F(LayerPass, WithNoLayerOnOnlyTheAtlasIsBound)
{
    const LayerCamera before = {1, 2, 3, 4, 5, 6};
    layerCamera = before;
    drawPass(4.0f);
    EXPECT_EQ(layerDrawCount, 0);
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), static_cast<int32_t>(atlasTexture));
    EXPECT_EQ(std::memcmp(&layerCamera, &before, sizeof before), 0);
}

// With textures off the layers still draw but nothing is bound: texture 7, bound beforehand, is
// still bound afterwards.
TEST_F(LayerPass, WithTexturesOffNothingIsBound)
{
    texturesEnabled = 0;
    show().globeLayer = 1;
    show().logoRingLayer = 1;
    glBindTexture(GL_TEXTURE_2D, 7);
    drawPass(4.0f);
    EXPECT_GT(layerDrawCount, 0);
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), 7);
}

// The show's own layers; a layer added later may stand anywhere among them.
const std::vector<std::string> showLayers = {"starDome",       "globe",        "triangleTrio", "spiralTower",
                                             "cubeShell",      "pulseLattice", "waveLattice",  "mapGrid",
                                             "particleTunnel", "logoRing",     "logoExtrude"};
// The show layers whose movesCamera flag must be set; SixOfTheShowsLayersMoveTheCamera checks it
// against layerTable.
const std::set<std::string> cameraLayers = {"starDome",  "globe",   "spiralTower",
                                            "cubeShell", "mapGrid", "logoRing"};

bool isShowLayer(const std::string& name)
{
    return std::find(showLayers.begin(), showLayers.end(), name) != showLayers.end();
}

// Filtering keeps layerTable's order, so the result equals showLayers only if those layers appear
// in exactly that sequence, whatever other layers sit between them.
TEST_F(LayerPass, TheShowsLayersComeInTheirDrawingOrder)
{
    std::vector<std::string> names;
    for (const Layer3D& layer : layerTable) {
        if (isShowLayer(layer.name))
            names.push_back(layer.name);
    }
    EXPECT_EQ(names, showLayers);
}

TEST_F(LayerPass, EachLayerDrawsItsSpritesOnlyWhileItsFlagIsOn)
{
    struct Expected {
        int64_t least, most;
    };
    // Fixed counts where nothing is skipped by size; otherwise the possible range. The
    // logo layers draw one glyph (of 1 or 32 slices) per code above 32 of the logo. A
    // layer not listed here has to draw something.
    const int64_t glyphs = visibleCodes(logoText);
    const std::map<std::string, Expected> expected = {
        {"starDome", {1, 512}},
        {"globe", {1, 3053}},
        {"triangleTrio", {135, 135}},
        {"spiralTower", {1, 2304}},
        {"cubeShell", {1352, 1352}},
        {"pulseLattice", {1, 4096}},
        {"waveLattice", {1, 4096}},
        {"mapGrid", {1774, 1774}},
        {"particleTunnel", {514, 514}},
        {"logoRing", {glyphs, glyphs}},
        {"logoExtrude", {32 * glyphs, 32 * glyphs}},
    };
    for (const Layer3D& layer : layerTable) {
        // SetUp runs again for each layer, so the iteration starts from the fixture's state with
        // only this layer's flag then set.
        SetUp();
        show().*layer.flag = 1;
        drawPass(5.0f);
        const auto known = expected.find(layer.name);
        // A layer missing from expected only has to draw at least one sprite.
        const Expected range = known != expected.end() ? known->second : Expected{1, INT64_MAX};
        EXPECT_GE(layerDrawCount, range.least) << layer.name;
        EXPECT_LE(layerDrawCount, range.most) << layer.name;
    }
}

TEST_F(LayerPass, CameraStepRunsOnlyForTheLayersThatMoveIt)
{
    const float t = 3.0f;
    for (const Layer3D& layer : layerTable) {
        SetUp();
        layerCamera = {0, 0.7f, -9.0f, 0, 0, 0};
        show().*layer.flag = 1;
        drawPass(t);
        // For t = 3 a camera-moving layer gives z = -16 - 2.5 * cos(0.75), about -17.83; any other
        // layer leaves the -9 set above.
        const float expectedZ =
            layer.movesCamera ? static_cast<float>(-16 - 2.5 * std::cos(0.25 * t)) : -9.0f;
        EXPECT_NEAR(layerCamera.z, expectedZ, 1e-5) << layer.name;
    }
}

TEST_F(LayerPass, SixOfTheShowsLayersMoveTheCamera)
{
    for (const Layer3D& layer : layerTable) {
        if (isShowLayer(layer.name)) {
            EXPECT_EQ(layer.movesCamera, cameraLayers.count(layer.name) == 1) << layer.name;
        }
    }
}

TEST_F(LayerPass, LayersLeaveTheirCameraFieldsForTheLayersThatFollow)
{
    const float t = 6.5f;
    // The trio scene: the trio overrides the camera step's y and yaw.
    show().globeLayer = show().triangleTrioLayer = 1;
    drawPass(t);
    EXPECT_FLOAT_EQ(layerCamera.y, 1.15625f);
    EXPECT_FLOAT_EQ(layerCamera.yaw, -t * 20);
    EXPECT_NEAR(layerCamera.spin, 20 * std::cos(0.25 * t), 1e-4);

    // The map scene.
    SetUp();
    show().starDomeLayer = show().mapGridLayer = 1;
    drawPass(t);
    EXPECT_FLOAT_EQ(layerCamera.x, -17.75f);
    EXPECT_FLOAT_EQ(layerCamera.y, -4.0f);

    // The spiral tower: spin and tilt of its own, yaw of the last glow drawn.
    SetUp();
    show().spiralTowerLayer = 1;
    drawPass(t);
    EXPECT_NEAR(layerCamera.spin, 180 * std::cos(0.075 * t), 1e-3);
    EXPECT_NEAR(layerCamera.tilt, 180 * std::sin(0.1 * t), 1e-3);
    // The yaw is a whole multiple of 3.75 no larger than 356.25, so it is one of the 96 steps from
    // 0 to 95 * 3.75.
    EXPECT_EQ(std::fmod(layerCamera.yaw, 3.75f), 0.0f);
    EXPECT_LE(layerCamera.yaw, 356.25f);

    // The closing logo: camera x sways about the centred block; y is not touched.
    SetUp();
    layerCamera.y = 0.7f;
    show().logoExtrudeLayer = 1;
    drawPass(t);
    // At t = 6.5 this is 17 * cos(2.4375) - 19.25, about -32.21.
    EXPECT_NEAR(layerCamera.x, 17 * std::cos(0.375 * t) - 19.25, 1e-4);
    EXPECT_FLOAT_EQ(layerCamera.y, 0.7f);
}

TEST_F(LayerPass, FullLatticesKeepTheCameraHeightTheSceneBeforeLeft)
{
    const float t = 2.0f;
    show().cubeShellLayer = 1;
    layerCamera.y = 0.5f;
    drawPass(t);
    EXPECT_FLOAT_EQ(layerCamera.y, -0.25f);

    // No SetUp between these passes: each lattice starts from the camera the previous pass left.
    show().cubeShellLayer = 0;
    show().pulseLatticeLayer = 1;
    drawPass(t);
    EXPECT_FLOAT_EQ(layerCamera.y, -0.25f);
    EXPECT_NEAR(layerCamera.spin, 180 * std::cos(0.0625 * t), 1e-3);
    EXPECT_NEAR(layerCamera.yaw, 180 * std::sin(0.125 * t), 1e-3);

    show().pulseLatticeLayer = 0;
    show().waveLatticeLayer = 1;
    drawPass(t);
    EXPECT_FLOAT_EQ(layerCamera.y, -0.25f);
    EXPECT_FLOAT_EQ(layerCamera.spin, 45.0f);

    // From the start of the program nothing has set it.
    SetUp();
    show().waveLatticeLayer = 1;
    drawPass(t);
    EXPECT_EQ(layerCamera.y, 0.0f);
}

TEST_F(LayerPass, BlendFunctionLeftByTheLastLayerDrawn)
{
    struct Case {
        std::initializer_list<LayerFlag> flags;
        GLenum source, destination;
    };
    // Each case turns on the listed flags; the blend function checked is the one the last of them
    // drawn leaves behind.
    const Case cases[] = {
        {{&Show::starDomeLayer}, GL_DST_COLOR, GL_SRC_ALPHA},
        {{&Show::starDomeLayer, &Show::globeLayer}, GL_DST_COLOR, GL_DST_ALPHA},
        {{&Show::globeLayer, &Show::triangleTrioLayer}, GL_SRC_COLOR, GL_DST_ALPHA},
        {{&Show::cubeShellLayer}, GL_DST_COLOR, GL_SRC_ALPHA},
        {{&Show::starDomeLayer, &Show::mapGridLayer}, GL_DST_COLOR, GL_DST_ALPHA},
        {{&Show::particleTunnelLayer}, GL_ONE, GL_SRC_ALPHA},
        {{&Show::globeLayer, &Show::logoRingLayer}, GL_DST_COLOR, GL_SRC_ALPHA},
        {{&Show::logoExtrudeLayer}, GL_DST_COLOR, GL_ONE},
    };
    for (const Case& c : cases) {
        SetUp();
        for (LayerFlag flag : c.flags)
            show().*flag = 1;
        drawPass(1.0f);
        EXPECT_EQ(glInteger(GL_BLEND_SRC), static_cast<int32_t>(c.source));
        EXPECT_EQ(glInteger(GL_BLEND_DST), static_cast<int32_t>(c.destination));
    }
}

TEST_F(LayerPass, StarDomeIsFoggedOnlyBehindTheGlobe)
{
    // Fog bounds are preset so it shows whether the star dome alone changes them: its end stays 99
    // until the globe is also on.
    glFogf(GL_FOG_START, 11);
    glFogf(GL_FOG_END, 99);
    show().starDomeLayer = 1;
    drawPass(1.0f);
    EXPECT_EQ(glFloat(GL_FOG_END), 99.0f);

    show().globeLayer = 1;
    drawPass(1.0f);
    EXPECT_EQ(glFloat(GL_FOG_START), 210.0f);
    EXPECT_EQ(glFloat(GL_FOG_END), 232.0f);
    EXPECT_FALSE(glIsEnabled(GL_FOG));
}

TEST_F(LayerPass, TowerFogFollowsTheCameraDepthAndIsSwitchedOff)
{
    show().spiralTowerLayer = 1;
    drawPass(9.0f);
    // Fog bounds follow the camera's final depth; for z = -17 they are 13 and 23.
    EXPECT_FLOAT_EQ(glFloat(GL_FOG_START), -layerCamera.z - 4);
    EXPECT_FLOAT_EQ(glFloat(GL_FOG_END), -layerCamera.z + 6);
    EXPECT_FALSE(glIsEnabled(GL_FOG));
}

// Both layers must leave fog and the colour array off, texturing and the texture coordinate and
// vertex arrays on, and no GL error.
TEST_F(LayerPass, TunnelAndLogoRingRestoreArraysTexturingAndFog)
{
    for (LayerFlag flag : {&Show::particleTunnelLayer, &Show::logoRingLayer}) {
        SetUp();
        show().*flag = 1;
        drawPass(8.0f);
        EXPECT_FALSE(glIsEnabled(GL_FOG));
        EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
        EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// Counts pixels brighter than the clear level; fails on any darker one.
int brightenedPixels(const std::vector<unsigned char>& pixels, int clearLevel)
{
    // Pixels are RGBA, so p steps by 4 and alpha is ignored; with a clear level of 64 a channel of
    // 63 still passes and 62 fails, while a pixel counts as brighter only once a channel reaches
    // 73.
    int brighter = 0;
    for (size_t p = 0; p < pixels.size(); p += 4) {
        for (int c = 0; c < 3; ++c)
            EXPECT_GE(pixels[p + c], clearLevel - 1) << "pixel " << p / 4;
        brighter +=
            pixels[p] > clearLevel + 8 || pixels[p + 1] > clearLevel + 8 || pixels[p + 2] > clearLevel + 8;
    }
    return brighter;
}

TEST_F(LayerPass, GlowLayersOnlyBrightenThePicture)
{
    useWhiteGlowSheet();
    for (const Layer3D& layer : layerTable) {
        // Only layers that draw with the glow sheet are checked; useWhiteGlowSheet has replaced
        // that sheet beforehand.
        if (layer.texture != glowTexture)
            continue;
        SetUp();
        show().*layer.flag = 1;
        drawPass(7.0f, 0.25f);
        SCOPED_TRACE(layer.name);
        EXPECT_GT(brightenedPixels(readPixels(), 64), 20);
    }
}

TEST_F(LayerPass, GlobeShowsItsSeaOnlyWithTheLogoRing)
{
    useWhiteGlowSheet();
    // Repeats the pass by hand for the globe alone: clear to a 0.25 grey (byte 64, the level
    // passed to brightenedPixels), set the perspective, bind the glow sheet, step the camera and
    // draw the globe in one sprite batch; the logo ring flag is only read by the globe.
    auto globePixels = [&](bool seaVisible) {
        SetUp();
        show().globeLayer = 1;
        show().logoRingLayer = seaVisible;
        show().sceneStartTime = 0;
        show().showTime = 3.0f;
        glClearColor(0.25f, 0.25f, 0.25f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        setPerspective(width, height);
        glBindTexture(GL_TEXTURE_2D, glowTexture);
        updateLayerCamera();
        beginSpriteBatch();
        drawGlobeLayer(); // alone: the ring itself is not drawn
        endSpriteBatch();
        return brightenedPixels(readPixels(), 64);
    };
    const int landOnly = globePixels(false);
    const int landAndSea = globePixels(true);
    EXPECT_GT(landOnly, 50);
    // Showing the sea must add at least half again as many brightened pixels as the land alone.
    EXPECT_GT(landAndSea, landOnly * 3 / 2);
}

} // namespace
