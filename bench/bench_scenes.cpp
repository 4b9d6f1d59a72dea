// Draws one frame of each scene of the show headless (software GL) at 800 x 500 and at
// 1920 x 1080, then each 3D layer alone at 800 x 500, and reports frames per second and the
// sprite draws each issues. With --scene-png=DIR it first writes each scene's frame at
// 800 x 500 as DIR/scene_NAME.png.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "app/gl_window.h"
#include "app/png_file.h"
#include "platform/platform.h"
#include "show/layers/layer_pass.h"
#include "show/layers/layer_table.h"
#include "show/overlays.h"
#include "show/render_setup.h"
#include "show/scene_table.h"
#include "show/show_driver.h"
#include "show/show_inputs.h"
#include "show/show_state.h"

namespace {

constexpr float sceneSwitchTime = 40.0f; // showTime of the switch
constexpr float sceneAge = 5.0f;         // the frame is drawn this long after it

const int32_t maxWidth = 1920;
const int32_t maxHeight = 1080;

// Puts the show into the scene as its switch leaves it (after the earlier switches of its
// order), then the moment to draw.
void enterScene(const Scene& scene)
{
    resetShowState();
    musicOrder = scene.order;
    showTime = sceneSwitchTime;
    for (const Scene& earlier : sceneTable) {
        if (earlier.order == scene.order && earlier.row <= scene.row)
            switchScene(earlier.order, earlier.row);
    }
    showTime = sceneSwitchTime + sceneAge;
    flashLayer = 0;
    zoomActive = 0;
}

// The first scene that shows the layer, with every other layer off, 2D ones included.
void enterLayer(const Layer3D& layer)
{
    const Scene* home = &sceneTable.front();
    for (const Scene& scene : sceneTable) {
        if (std::ranges::find(scene.layers, layer.flag) != std::end(scene.layers)) {
            home = &scene;
            break;
        }
    }
    enterScene(*home);
    for (const OverlayLayer& overlay : overlayTable)
        *overlay.flag = 0;
    for (const Layer3D& other : layerTable)
        *other.flag = &other == &layer;
}

void drawFrameAt(int32_t width, int32_t height)
{
    screenWidth = width;
    screenHeight = height;
    drawFrame();
}

void countFrames(benchmark::State& state, int32_t width, int32_t height)
{
    layerDrawCount = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        drawFrameAt(width, height);
        glFinish();
        ++frames;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["draws"] = static_cast<double>(layerDrawCount) / static_cast<double>(frames);
}

void benchScene(benchmark::State& state, const Scene* scene, int32_t width, int32_t height)
{
    computeOverlayLayout(width, height);
    enterScene(*scene);
    countFrames(state, width, height);
}

void benchLayer(benchmark::State& state, const Layer3D* layer, int32_t width, int32_t height)
{
    computeOverlayLayout(width, height);
    enterLayer(*layer);
    countFrames(state, width, height);
}

bool writeScenePictures(const std::string& folder)
{
    const int32_t width = defaultWindowWidth;
    const int32_t height = defaultWindowHeight;
    computeOverlayLayout(width, height);
    std::vector<unsigned char> rgba(width * height * 4);
    std::vector<unsigned char> rgb(width * height * 3);
    for (const Scene& scene : sceneTable) {
        enterScene(scene);
        drawFrameAt(width, height);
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
    for (const Scene& scene : sceneTable) {
        for (auto [width, height] : {std::pair{800, 500}, std::pair{maxWidth, maxHeight}}) {
            const std::string name =
                std::string(scene.name) + "/" + std::to_string(width) + "x" + std::to_string(height);
            benchmark::RegisterBenchmark(name.c_str(), benchScene, &scene, width, height)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    for (const Layer3D& layer : layerTable) {
        const std::string name = std::string("layer/") + layer.name + "/800x500";
        benchmark::RegisterBenchmark(name.c_str(), benchLayer, &layer, 800, 500)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platformCloseHeadlessGL();
    return 0;
}
