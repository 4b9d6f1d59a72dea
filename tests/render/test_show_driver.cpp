// Render tests of the show driver (show/show_driver.cpp, show/scene_table.cpp): the show
// drawn headless on the virtual clock, so the music heard at each frame is exactly the
// music a listener would hear then.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/embedded_song.h"
#include "music/loader.h"
#include "music/mixer.h"
#include "music/playback.h"
#include "platform/platform.h"
#include "show/layers/layer_table.h"
#include "show/overlays.h"
#include "show/scene_table.h"
#include "show/show_inputs.h"
#include "show/show_music.h"
#include "show/show_state.h"
#include "show/texts.h"
#include "show_fixture.h"

using namespace kelpplay;

namespace {

Player& player = showPlayer(); // the show plays its song on it

constexpr double frameStep = 1.0 / 60.0;

// Draws the show on the virtual clock with the fixture song or the show's own song.
class ShowDriverHarness {
protected:
    void open(int32_t width, int32_t height, bool fixtureSong = true)
    {
        ASSERT_TRUE(openShow(width, height));
        ASSERT_TRUE(loadShowSong(fixtureSong));
        mapOrderStarts(260.0);
    }
    void close()
    {
        freeShowSong();
        closeShow();
    }

    void frameAt(double seconds)
    {
        now = seconds;
        runFrameAt(seconds);
    }
    void nextFrame(double step = frameStep) { frameAt(now + step); }

    // Frames for the given span at 60 Hz.
    void playFor(double seconds)
    {
        const double end = now + seconds;
        while (now < end) {
            nextFrame();
        }
    }

    void playToMusicStart()
    {
        while (!show().musicStarted) {
            nextFrame(0.5);
            musicStartTime = now;
        }
    }

    // Moves the clock on one output block (20 ms) at a time, so every row is heard, and
    // draws a frame whenever the heard row changes and drawRow says so; stops when done()
    // holds, or after limitSeconds with false.
    template <typename Done, typename DrawRow> bool play(Done done, DrawRow drawRow, double limitSeconds)
    {
        int32_t heardOrder = playedOrder(player), heardRow = playedRow(player);
        const double end = now + limitSeconds;
        while (!done()) {
            if (now > end) {
                return false;
            }
            now += 0.02;
            platformSetVirtualTime(now);
            waitForAudioCatchUp();
            if (playedOrder(player) != heardOrder || playedRow(player) != heardRow) {
                heardOrder = playedOrder(player);
                heardRow = playedRow(player);
                if (drawRow(heardOrder, heardRow)) {
                    frameAt(now);
                }
            }
        }
        return true;
    }

    // Moves the clock to shortly before `seconds` without drawing, the audio catching up
    // on the way (never more than half its two-second ring at once).
    void coastTo(double seconds)
    {
        while (now + 0.2 < seconds) {
            now = std::min(now + 1.0, seconds - 0.2);
            platformSetVirtualTime(now);
            waitForAudioCatchUp();
        }
    }

    // Follows the music until the driver is at (order, row) on the given pass. Rows other
    // than those of the target order are skipped where they can be, since the driver
    // always follows a row 0 once it has moved off the previous one; every start of order 1
    // is seen, for the loop count.
    bool followTo(int32_t order, int32_t row, int32_t pass = 0)
    {
        playToMusicStart();
        const int32_t loopsBefore = order > 1 ? pass : pass - 1;
        if (order >= 1 && show().orderOnePasses < loopsBefore && !followTo(1, 0, loopsBefore)) {
            return false;
        }
        const int32_t passLoops = order == 0 ? -1 : pass; // orderOnePasses counts order-1 starts
        const auto reached = [&] {
            return show().musicOrder == order && show().musicRow == row && show().orderOnePasses == passLoops;
        };
        const auto allRows = [](int32_t, int32_t) { return true; };
        if (!(show().musicOrder == order && show().orderOnePasses == passLoops && show().musicRow <= row)) {
            if (show().musicRow == 0 && !play([] { return show().musicRow != 0; }, allRows, 10.0)) {
                return false;
            }
            const double heard = heardStart(order, order == 0 ? 0 : pass);
            if (heard < 0.0) {
                return false;
            }
            coastTo(musicStartTime + heard);
        }
        return play(
            reached,
            [&](int32_t heardOrder, int32_t heardRow) { return heardRow <= 1 || heardOrder == order; }, 10.0);
    }

    // Follows the music row by row for the given span.
    void followFor(double seconds)
    {
        const double end = now + seconds;
        play([&] { return now >= end; }, [](int32_t, int32_t) { return true; }, seconds + 1.0);
    }

    // When each order begins to be heard, in seconds after the music start, found by
    // rendering a second copy of the song offline before the show plays it.
    struct OrderStart {
        int32_t order;
        double seconds;
    };
    std::vector<OrderStart> orderStarts;

    void mapOrderStarts(double maxSeconds)
    {
        // A player of its own: the show's may be playing.
        Player offline;
        Module* copy = loadEmbeddedSong();
        ASSERT_TRUE(copy != nullptr && startOfflinePlayback(offline, copy));
        int32_t previousOrder = -1, previousRow = -1;
        for (int64_t block = 0; block * offline.blockFrames < maxSeconds * offline.sampleRate; ++block) {
            const int32_t slot = offline.writeBlock.load();
            renderNextBlock(offline);
            const PositionRecord& record = offline.positionRecords[slot];
            if (record.row == 0 && (previousRow != 0 || record.order != previousOrder)) {
                const double seconds = static_cast<double>(block) * offline.blockFrames / offline.sampleRate;
                orderStarts.push_back({record.order, seconds});
            }
            previousOrder = record.order;
            previousRow = record.row;
        }
        stopPlayback(offline);
        freeEmbeddedSong(copy);
    }

    // The start of order on the given pass (0 = first), or -1.
    double heardStart(int32_t order, int32_t pass) const
    {
        for (const OrderStart& start : orderStarts) {
            if (start.order == order && pass-- == 0) {
                return start.seconds;
            }
        }
        return -1.0;
    }

    // The 3D layers are not what these tests look at, and they cost most of a frame's
    // drawing; the next scene switch sets them again.
    static void switch3DLayersOff()
    {
        for (const Layer3D& layer : layerTable) {
            show().*layer.flag = 0;
        }
    }

    double now = 0.0;
    double musicStartTime = 0.0;
};

// The driver's logic, on a small screen.
class ShowDriverTest : public ::testing::Test, protected ShowDriverHarness {
protected:
    void SetUp() override { open(400, 250); }
    void TearDown() override { close(); }
};

// ---------------------------------------------------------------------------------------
// Clock and statistics
// ---------------------------------------------------------------------------------------

TEST_F(ShowDriverTest, FrameRateOfEachIntervalWithZeroForMeaninglessOnes)
{
    const struct {
        double interval;
        float fps; // 0: recorded as zero
    } cases[] = {
        {1.0 / 60.0, 60.0f}, {0.5, 2.0f}, {0.0, 0.0f}, // no time passed: an infinite rate
        {0.0004, 0.0f},                                // 2500 frames per second is above the ceiling
        {-0.1, 0.0f},                                  // the clock went back (a new timer after a toggle)
    };
    frameAt(1.0);
    for (const auto& c : cases) {
        frameAt(now + c.interval);
        EXPECT_NEAR(show().fps, c.fps, 0.05f) << "interval " << c.interval;
    }
    EXPECT_EQ(show().frameCount, 6);
    EXPECT_EQ(show().fpsMin, 0.0f);
    EXPECT_NEAR(show().fpsMax, 60.0f, 0.05f);
    EXPECT_NEAR(show().fpsAverage, show().fpsSum / 6.0f, 1e-4f);
    EXPECT_NEAR(show().showTime, static_cast<float>(now) * 100.0f * 3.14159274f / 180.0f, 1e-4f);
}

TEST_F(ShowDriverTest, StatisticsResetMakesTheNextAverageThatFramesRate)
{
    playFor(0.5);
    show().fpsSum = 0.0f;
    show().frameCount = 0;
    show().fpsMin = 32768.0f;
    show().fpsMax = 0.0f;
    nextFrame(0.1);
    EXPECT_NEAR(show().fpsAverage, 10.0f, 0.01f);
    EXPECT_EQ(show().fpsMin, show().fpsMax);
}

// ---------------------------------------------------------------------------------------
// Loading bars and the music start
// ---------------------------------------------------------------------------------------

TEST_F(ShowDriverTest, LoadingBarsAfterOneSecondMusicAfterThree)
{
    const struct {
        double time;
        bool bars, music;
    } cases[] = {{0.5, false, false}, {1.0, false, false}, {1.01, true, false},
                 {2.99, true, false}, {3.0, true, false},  {3.01, false, true}};
    for (const auto& c : cases) {
        frameAt(c.time);
        EXPECT_EQ(show().loadingBarsLayer != 0, c.bars) << c.time;
        EXPECT_EQ(show().musicStarted != 0, c.music) << c.time;
    }
}

TEST_F(ShowDriverTest, FirstMusicFrameAlreadyFollowsTheSongAndOpensTheFirstScene)
{
    frameAt(2.9);
    EXPECT_EQ(show().musicOrder, -1);
    EXPECT_EQ(show().currentMessage, bootBanner);
    frameAt(3.05);
    EXPECT_TRUE(show().musicStarted);
    EXPECT_FLOAT_EQ(show().patternStartTime, 3.05f);
    EXPECT_EQ(show().musicOrder, 0);
    EXPECT_EQ(show().musicRow, 0);
    EXPECT_EQ(show().currentMessage, helloText);
    EXPECT_TRUE(show().globeLayer);
    EXPECT_TRUE(show().zoomActive);
    EXPECT_EQ(show().fieldOfView, 0.0f); // the zoom's first frame
    EXPECT_TRUE(show().flashLayer);
    EXPECT_EQ(show().textStartTime, show().showTime);
}

TEST_F(ShowDriverTest, WithoutASongTheShowStaysInTheFirstScene)
{
    freeShowSong();
    for (int i = 0; i < 12; ++i) {
        nextFrame(0.5);
    }
    EXPECT_TRUE(show().musicStarted);
    EXPECT_EQ(show().musicOrder, 0);
    EXPECT_EQ(show().musicRow, 0);
    EXPECT_EQ(show().currentMessage, helloText);
    EXPECT_EQ(show().orderOnePasses, -1);
}

// ---------------------------------------------------------------------------------------
// Following the music
// ---------------------------------------------------------------------------------------

TEST_F(ShowDriverTest, RowReportsMoreThanOneAheadAreNotFollowedUntilTheNextPattern)
{
    ASSERT_TRUE(followTo(0, 2));
    const uint8_t blink = show().cursorBlink;
    // Jump five rows ahead, then keep drawing inside the same pattern.
    frameAt(now + 5 * fixtureRowSeconds);
    EXPECT_EQ(show().musicRow, 2);
    for (int i = 0; i < 20; ++i) {
        frameAt(now + fixtureRowSeconds);
        ASSERT_EQ(show().musicRow, 2) << "frame " << i;
    }
    EXPECT_EQ(show().cursorBlink, blink); // no row events in between
    // The next pattern's row 0 is at most one above the kept row: followed again.
    ASSERT_TRUE(followTo(1, 0));
    EXPECT_EQ(show().musicRow, 0);
}

TEST_F(ShowDriverTest, CursorBlinksEveryFourthRowButPulsesWaitForOrderTwo)
{
    ASSERT_TRUE(followTo(0, 0));
    std::vector<int> blinks;
    for (int32_t row = 1; row < fixtureRowCount; ++row) {
        const uint8_t before = show().cursorBlink;
        ASSERT_TRUE(followTo(0, row));
        if (show().cursorBlink != before) {
            blinks.push_back(row);
        }
    }
    std::vector<int> expected;
    for (int row = 4; row < fixtureRowCount; row += 4) {
        expected.push_back(row);
    }
    EXPECT_EQ(blinks, expected);
    ASSERT_TRUE(followTo(1, 8));
    EXPECT_FALSE(show().beatPulseActive || show().offbeatPulseActive);
    EXPECT_EQ(show().beatPulseStartTime, 0.0f);

    ASSERT_TRUE(followTo(2, 0));
    EXPECT_TRUE(show().beatPulseActive);
    EXPECT_FALSE(show().offbeatPulseActive);
    EXPECT_EQ(show().beatPulseStartTime, show().showTime);
    EXPECT_EQ(show().beatPulse, 1.0f);
    ASSERT_TRUE(followTo(2, 4));
    EXPECT_TRUE(show().offbeatPulseActive);
    EXPECT_EQ(show().offbeatPulseStartTime, show().showTime);
    EXPECT_EQ(show().beatPulseStartTime, show().showTime); // a running pulse restarts
    ASSERT_TRUE(followTo(2, 8));
    EXPECT_LT(show().offbeatPulseStartTime, show().showTime); // row 8 is a beat, not an off-beat
}

TEST_F(ShowDriverTest, PulsesFallOverAQuarterSineAndEndAtZero)
{
    ASSERT_TRUE(followTo(2, 4));
    switch3DLayersOff();
    const float start = show().offbeatPulseStartTime;
    while (show().offbeatPulseActive) {
        nextFrame(0.01);
        const float phase = 2.0f * (show().showTime - start);
        if (show().offbeatPulseActive) {
            EXPECT_NEAR(show().offbeatPulse, 1.0f - std::sin(phase), 1e-5f);
        }
    }
    EXPECT_EQ(show().offbeatPulse, 0.0f);
    EXPECT_NEAR(show().showTime - start, 0.785f, 0.02f); // about 0.45 s
}

TEST_F(ShowDriverTest, RowZeroTakesTheOrderAndThePatternDuration)
{
    ASSERT_TRUE(followTo(3, 0));
    EXPECT_EQ(show().musicOrder, 3);
    const float order3Start = show().frameTime;
    ASSERT_TRUE(followTo(4, 0));
    EXPECT_EQ(show().musicOrder, 4);
    EXPECT_EQ(show().patternStartTime, show().frameTime);
    EXPECT_FLOAT_EQ(show().patternDuration, (show().frameTime - order3Start) * 1000.0f);
    // One pattern of the fixture song, within an output block of 20 ms.
    EXPECT_NEAR(show().patternDuration, fixtureRowCount * fixtureRowSeconds * 1000.0, 25.0);
}

TEST_F(ShowDriverTest, ZoomOpensToSeventyAndItsLastFrameKeepsItsValue)
{
    ASSERT_TRUE(followTo(6, 0));
    switch3DLayersOff();
    EXPECT_EQ(show().fieldOfView, 0.0f);
    const float start = show().zoomStartTime;
    float last = 0.0f;
    while (show().zoomActive) {
        nextFrame(0.07); // the last phase then lies clearly past a quarter turn
        last = show().fieldOfView;
        if (show().zoomActive) {
            EXPECT_NEAR(show().fieldOfView, 70.0f * std::sin(0.25f * (show().showTime - start)), 1e-3f);
        }
    }
    EXPECT_LT(last, 70.0f);
    EXPECT_GT(last, 69.9f);
    nextFrame();
    EXPECT_EQ(show().fieldOfView, 70.0f);
}

// ---------------------------------------------------------------------------------------
// The scene table
// ---------------------------------------------------------------------------------------

// What each scene of the table must be, by its name.
struct SceneCase {
    std::string name;
    int32_t order, row;
    const char* message;
    float color[3];
    std::vector<LayerFlag> layers;
    bool zoom;
};

const std::vector<SceneCase>& sceneCases()
{
    static const std::vector<SceneCase> cases = {
        {"hello", 0, 0, helloText, {0.0625f, 0.09375f, 0.1875f}, {&Show::globeLayer}, true},
        {"present",
         1,
         0,
         presentText,
         {0.0625f, 0.09375f, 0.1875f},
         {&Show::globeLayer, &Show::triangleTrioLayer},
         false},
        {"title",
         2,
         0,
         titleText,
         {0.15625f, 0.21875f, 0.25f},
         {&Show::starDomeLayer, &Show::globeLayer, &Show::logoRingLayer, &Show::triangleTrioLayer,
          &Show::sideLogoLayer, &Show::edgeShadeLayer, &Show::pirateLayer, &Show::badgeLayer,
          &Show::nameStripLayer},
         false},
        {"shaders",
         4,
         0,
         shadersText,
         {0.25f, 0.1875f, 0.21875f},
         {&Show::spiralTowerLayer, &Show::sideLogoLayer, &Show::edgeShadeLayer, &Show::pirateLayer,
          &Show::badgeLayer, &Show::nameStripLayer},
         false},
        {"sailors",
         6,
         0,
         sailorsText,
         {0.0625f, 0.09375f, 0.125f},
         {&Show::starDomeLayer, &Show::mapGridLayer, &Show::edgeShadeLayer, &Show::badgeLayer,
          &Show::nameStripLayer},
         true},
        {"heroes",
         8,
         0,
         heroesText,
         {0.0625f, 0.09375f, 0.125f},
         {&Show::starDomeLayer, &Show::cubeShellLayer, &Show::edgeShadeLayer, &Show::creditsLayer,
          &Show::badgeLayer, &Show::nameStripLayer},
         false},
        {"colors",
         10,
         0,
         colorSchemesText,
         {0.09375f, 0.0625f, 0.0625f},
         {&Show::pulseLatticeLayer, &Show::sideLogoLayer, &Show::edgeShadeLayer, &Show::pirateLayer,
          &Show::badgeLayer, &Show::nameStripLayer},
         false},
        {"demo-shock",
         12,
         0,
         demoShockText,
         {0.0625f, 0.0625f, 0.09375f},
         {&Show::waveLatticeLayer, &Show::sideLogoLayer, &Show::edgeShadeLayer, &Show::pirateLayer,
          &Show::badgeLayer, &Show::nameStripLayer},
         false},
        {"thanks",
         14,
         0,
         thanksText,
         {0.125f, 0.09375f, 0.1875f},
         {&Show::logoExtrudeLayer, &Show::edgeShadeLayer, &Show::badgeLayer, &Show::nameStripLayer},
         false},
        {"quit", 14, 32, quitText, {0.09375f, 0.125f, 0.125f}, {&Show::particleTunnelLayer}, false},
    };
    return cases;
}

const SceneCase& sceneCase(const std::string& name)
{
    const auto& cases = sceneCases();
    const auto found =
        std::find_if(cases.begin(), cases.end(), [&](const SceneCase& c) { return c.name == name; });
    EXPECT_NE(found, cases.end()) << "no expectations for the scene " << name;
    return found != cases.end() ? *found : cases.front();
}

// The flags a scene switch sets: every 3D layer and the scene-set 2D layers, by name.
std::vector<std::pair<std::string, LayerFlag>> sceneSetFlags()
{
    std::vector<std::pair<std::string, LayerFlag>> flags;
    for (const Layer3D& layer : layerTable) {
        flags.emplace_back(layer.name, layer.flag);
    }
    for (const OverlayLayer& layer : overlayTable) {
        if (layer.setByScenes) {
            flags.emplace_back(layer.name, layer.flag);
        }
    }
    return flags;
}

TEST(SceneTable, HoldsTheShowsScenesInTheOrderTheSongReachesThem)
{
    ASSERT_EQ(sceneTable.size(), sceneCases().size());
    for (size_t i = 0; i < sceneTable.size(); ++i) {
        const SceneCase& expected = sceneCases()[i];
        EXPECT_EQ(sceneTable[i].name, expected.name);
        EXPECT_EQ(sceneTable[i].order, expected.order) << expected.name;
        EXPECT_EQ(sceneTable[i].row, expected.row) << expected.name;
    }
}

TEST(SceneTable, TheSixSceneSet2DLayers)
{
    std::vector<std::string> names;
    for (const OverlayLayer& layer : overlayTable) {
        if (layer.setByScenes) {
            names.push_back(layer.name);
        }
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"sideLogo", "edgeShade", "pirate", "credits", "badge", "nameStrip"}));
}

void expectScene(const SceneCase& scene)
{
    SCOPED_TRACE(testing::Message() << scene.name << ": order " << scene.order << " row " << scene.row);
    EXPECT_EQ(show().currentMessage, scene.message);
    EXPECT_EQ(show().textStartTime, show().showTime);
    for (const auto& [name, flag] : sceneSetFlags()) {
        const bool listed = std::find(scene.layers.begin(), scene.layers.end(), flag) != scene.layers.end();
        EXPECT_EQ(show().*flag != 0, listed) << "layer " << name;
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(show().clearColor[i], scene.color[i]);
        EXPECT_EQ(show().sceneBaseColor[i], scene.color[i]);
        EXPECT_EQ(show().fogColor[i], 0.0f);
    }
    EXPECT_EQ(show().fogColor[3], 1.0f);
    EXPECT_TRUE(show().flashLayer);
    EXPECT_EQ(show().flashStartTime, show().showTime);
    EXPECT_EQ(show().zoomActive != 0 && show().zoomStartTime == show().showTime, scene.zoom);
}

// The window's title stripe (rectangle 9) on an odd row, which the scanlines leave alone.
Rgb stripeColor(const Picture& p)
{
    return p.at(p.width / 2, 2 * show().layout.pixelScale + 1);
}

// The scene walk through the show's own song, at the windowed size and a full-screen size.
class SceneWalkTest : public ::testing::TestWithParam<std::pair<int32_t, int32_t>>,
                      protected ShowDriverHarness {
protected:
    void SetUp() override { open(GetParam().first, GetParam().second, false); }
    void TearDown() override { close(); }
};

TEST_P(SceneWalkTest, ScenesSwitchAtTheirOrdersAndTheWindowTakesTheSceneColour)
{
    float previous[3] = {show().sceneBaseColor[0], show().sceneBaseColor[1], show().sceneBaseColor[2]};
    float order0Start = 0.0f;
    for (const Scene& row : sceneTable) {
        const SceneCase& scene = sceneCase(row.name);
        if (scene.row != 0) {
            // The frame before the switch still has the previous base colour.
            ASSERT_TRUE(followTo(scene.order, scene.row - 1));
            EXPECT_EQ(show().sceneBaseColor[0], previous[0]);
        }
        ASSERT_TRUE(followTo(scene.order, scene.row)) << scene.order << "," << scene.row;
        expectScene(scene);
        if (scene.order == 0) {
            order0Start = show().sceneStartTime;
        }
        if (scene.order == 1) {
            EXPECT_EQ(show().orderOnePasses, 0);
            EXPECT_EQ(show().sceneStartTime, order0Start); // order 1 keeps the scene start
        } else {
            EXPECT_EQ(show().sceneStartTime, show().showTime);
        }
        switch3DLayersOff();
        // Once the flash has ended, the picture shows the window in the scene's colour.
        followFor(1.0);
        ASSERT_FALSE(show().flashLayer) << scene.order << "," << scene.row;
        followFor(0.1); // the frame that ended the flash still drew it, faintly
        const Rgb stripe = stripeColor(readPicture());
        EXPECT_NEAR(stripe.r, byteOf(scene.color[0]), 1) << scene.order << "," << scene.row;
        EXPECT_NEAR(stripe.g, byteOf(scene.color[1]), 1) << scene.order << "," << scene.row;
        EXPECT_NEAR(stripe.b, byteOf(scene.color[2]), 1) << scene.order << "," << scene.row;
        for (int i = 0; i < 3; ++i) {
            previous[i] = scene.color[i];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SceneWalkTest,
                         ::testing::Values(std::make_pair(800, 500), std::make_pair(1920, 1080)));

TEST_F(ShowDriverTest, SecondPassRepeatsFromOrderOneWithItsZoom)
{
    ASSERT_TRUE(followTo(14, 0));
    switch3DLayersOff();
    ASSERT_TRUE(followTo(14, 32));
    const float quitSceneStart = show().sceneStartTime;
    ASSERT_TRUE(followTo(1, 0, 1));
    EXPECT_EQ(show().orderOnePasses, 1);
    SceneCase orderOne = sceneCase("present");
    orderOne.zoom = true; // from the second pass on
    expectScene(orderOne);
    EXPECT_EQ(show().fieldOfView, 0.0f);
    EXPECT_EQ(show().sceneStartTime, quitSceneStart);
    ASSERT_TRUE(followTo(2, 0, 1));
    expectScene(sceneCase("title"));
}

} // namespace
