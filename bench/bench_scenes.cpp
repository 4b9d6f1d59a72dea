// Draws one frame of each scene of the show headless (software GL) at 800 x 500 and at
// 1920 x 1080, and reports frames per second and the sprite draws each scene issues.
// With --scene-png=DIR it first writes each scene's frame at 800 x 500 as DIR/scene_*.png.
// Depends on: the show (scene table, render setup, overlays, 3D layer pass), platform
// (headless GL), app (PNG writer), Google Benchmark.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/gl_window.h"
#include "app/png_file.h"
#include "platform/platform.h"
#include "show/layers/layer_pass.h"
#include "show/overlays.h"
#include "show/render_setup.h"
#include "show/scene_table.h"
#include "show/show_state.h"

namespace {

struct SceneMoment {
    int32_t order;
    int32_t row;
    const char* name;
};

const SceneMoment scenes[] = {
    {0, 0, "globe"},         {1, 0, "globe_trio"},        {2, 0, "title"},          {4, 0, "spiral_tower"},
    {6, 0, "map_grid"},      {8, 0, "cube_shell"},        {10, 0, "pulse_lattice"}, {12, 0, "wave_lattice"},
    {14, 0, "logo_extrude"}, {14, 32, "particle_tunnel"},
};

constexpr float sceneSwitchTime = 40.0f; // showTime of the switch
constexpr float sceneAge = 5.0f;         // the frame is drawn this long after it

const int32_t maxWidth = 1920;
const int32_t maxHeight = 1080;

// Puts the show into the scene as its switch leaves it, then the moment to draw.
void enterScene(const SceneMoment& scene)
{
    resetShowState();
    musicOrder = scene.order;
    showTime = sceneSwitchTime;
    if (scene.order == 14 && scene.row == 32)
        switchScene(14, 0);
    switchScene(scene.order, scene.row);
    showTime = sceneSwitchTime + sceneAge;
    flashLayer = 0;
    zoomActive = 0;
}

// The drawing half of a frame, as the show driver runs it.
void drawFrame(int32_t width, int32_t height)
{
    screenWidth = width;
    screenHeight = height;
    glClearColor(clearColor[0], clearColor[1], clearColor[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    fieldOfView = defaultFieldOfView;
    setPerspective(width, height);
    if (texturesEnabled)
        glBindTexture(GL_TEXTURE_2D, glowTexture);
    draw3DLayers();
    setOrtho(width, height);
    drawOverlays();
}

void benchScene(benchmark::State& state, SceneMoment scene, int32_t width, int32_t height)
{
    computeOverlayLayout(width, height);
    enterScene(scene);
    layerDrawCount = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        drawFrame(width, height);
        glFinish();
        ++frames;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["draws"] = static_cast<double>(layerDrawCount) / static_cast<double>(frames);
}

bool writeScenePictures(const std::string& folder)
{
    const int32_t width = defaultWindowWidth;
    const int32_t height = defaultWindowHeight;
    computeOverlayLayout(width, height);
    std::vector<unsigned char> rgba(width * height * 4);
    std::vector<unsigned char> rgb(width * height * 3);
    for (const SceneMoment& scene : scenes) {
        enterScene(scene);
        drawFrame(width, height);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        for (int32_t y = 0; y < height; ++y) // GL's row 0 is the bottom
            for (int32_t x = 0; x < width; ++x)
                std::memcpy(&rgb[(y * width + x) * 3], &rgba[((height - 1 - y) * width + x) * 4], 3);
        const std::string path = folder + "/scene_" + scene.name + ".png";
        if (!writePngFile(path.c_str(), width, height, rgb.data())) {
            std::fprintf(stderr, "bench_scenes: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::string pictureFolder;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--scene-png=", 12) == 0)
            pictureFolder = argv[i] + 12;
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (!platformOpenHeadlessGL(maxWidth, maxHeight)) {
        std::fprintf(stderr, "bench_scenes: no headless GL context\n");
        return 1;
    }
    initGL();
    texturesEnabled = 1;
    if (!pictureFolder.empty() && !writeScenePictures(pictureFolder))
        return 1;
    for (const SceneMoment& scene : scenes) {
        for (auto [width, height] : {std::pair{800, 500}, std::pair{maxWidth, maxHeight}}) {
            const std::string name =
                std::string(scene.name) + "/" + std::to_string(width) + "x" + std::to_string(height);
            benchmark::RegisterBenchmark(name.c_str(), benchScene, scene, width, height)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platformCloseHeadlessGL();
    return 0;
}
