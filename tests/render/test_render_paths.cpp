// The shader path draws what the fixed-function path draws: one frame of each case with
// each path, compared by PSNR. Two renderers' rounding differs (triangle split of quads,
// fog per fragment, clamped edges of the glow sheet), so the pictures are close, not equal.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "show/overlays.h"
#include "show/random_field.h"
#include "show/render_setup.h"
#include "show/scene_table.h"
#include "show/show_driver.h"
#include "show/show_inputs.h"
#include "show/show_state.h"
#include "show_fixture.h"

#if KELP_FIXED_FUNCTION_PATH && KELP_SHADER_PATH

namespace {

constexpr double minimumPsnr = 30.0;

struct PathCase {
    const char* name;
    const char* scene;
    float age;        // showTime after the switch
    bool wireframe;   // F2
    bool loadingBars; // before the music
    bool debugPanel;  // F1
};

// Puts the show into the scene as its switch leaves it (after the earlier switches of its
// order), then age later, the flash over.
void enterScene(const char* name, float age)
{
    constexpr float switchTime = 40.0f;
    const Scene* scene = &sceneTable.front();
    for (const Scene& row : sceneTable)
        if (std::string(row.name) == name)
            scene = &row;
    show().musicOrder = scene->order;
    show().showTime = switchTime;
    for (const Scene& earlier : sceneTable)
        if (earlier.order == scene->order && earlier.row <= scene->row)
            switchScene(earlier.order, earlier.row);
    show().showTime = switchTime + age;
    show().flashLayer = 0;
    show().zoomActive = 0;
}

Picture drawCase(RenderPathKind kind, const PathCase& c)
{
    chooseRenderPath(kind);
    randomState = 0xD000D49D; // the same particle field and loading bars for both
    EXPECT_TRUE(openShow(800, 500));
    enterScene(c.scene, c.age);
    show().loadingBarsLayer = c.loadingBars;
    show().debugPanelLayer = c.debugPanel;
    texturesEnabled = !c.wireframe;
    showTextures(!c.wireframe);
    drawFrame();
    Picture picture = readPicture();
    closeShow();
    return picture;
}

// Over the red, green and blue of every pixel; infinite for equal pictures.
double psnr(const Picture& a, const Picture& b)
{
    double squares = 0;
    size_t samples = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c) {
            const double d = static_cast<double>(a.rgba[i + c]) - b.rgba[i + c];
            squares += d * d;
            ++samples;
        }
    }
    if (squares == 0)
        return INFINITY;
    return 10 * std::log10(255.0 * 255.0 / (squares / static_cast<double>(samples)));
}

class RenderPathTest : public ::testing::TestWithParam<PathCase> {
protected:
    void TearDown() override
    {
        chooseRenderPath(RenderPathKind::fixedFunction);
        texturesEnabled = 1;
    }
};

TEST_P(RenderPathTest, ShaderPathDrawsWhatTheFixedFunctionPathDraws)
{
    const PathCase& c = GetParam();
    const Picture fixed = drawCase(RenderPathKind::fixedFunction, c);
    const Picture shaded = drawCase(RenderPathKind::shaders, c);
    ASSERT_EQ(fixed.rgba.size(), shaded.rgba.size());
    const double figure = psnr(fixed, shaded);
    std::printf("PSNR %-24s %6.1f dB\n", c.name, figure);
    EXPECT_GE(figure, minimumPsnr) << c.name;
}

// A new window makes a new context: the shader path builds its programs, buffers and
// textures again there, and draws the same picture.
TEST(ShaderPath, DrawsTheSameInTheContextOfANewWindow)
{
    const PathCase c = {"title_again", "title", 5.0f, false, false, false};
    const Picture first = drawCase(RenderPathKind::shaders, c);
    const Picture again = drawCase(RenderPathKind::shaders, c);
    chooseRenderPath(RenderPathKind::fixedFunction);
    EXPECT_TRUE(first.rgba == again.rgba);
}

// clang-format off
const PathCase cases[] = {
    // name                   scene         age   wire   bars   debug
    {"globe",                 "hello",      3.0f, false, false, false},
    {"globe_trio",            "present",    6.0f, false, false, false},
    {"title_logo_ring",       "title",      5.0f, false, false, false},
    {"spiral_tower",          "shaders",    5.0f, false, false, false},
    {"map_grid",              "sailors",    5.0f, false, false, false},
    {"cube_shell_credits",    "heroes",     5.0f, false, false, false},
    {"pulse_lattice",         "colors",     5.0f, false, false, false},
    {"wave_lattice",          "demo-shock", 5.0f, false, false, false},
    {"logo_extrude",          "thanks",     5.0f, false, false, false},
    {"particle_tunnel",       "quit",       9.0f, false, false, false},
    {"boot_screen_bars",      "hello",      0.0f, false, true,  false},
    {"debug_panel",           "title",      5.0f, false, false, true},
    {"wireframe_title",       "title",      5.0f, true,  false, false},
    {"wireframe_lattice",     "colors",     5.0f, true,  false, false},
    {"wireframe_tunnel",      "quit",       9.0f, true,  false, true},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Frames, RenderPathTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<PathCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

#endif
