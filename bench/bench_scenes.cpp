// Draws the show headless (software GL), each figure on a surface of exactly its size and
// after a warm-up, so that the first frames' program compiles and heap growth stay out:
//   fill/WxH           the renderer's fill rate: textured, blended quads covering the surface
//   SCENE/WxH          one frame of each scene, at 800 x 500 and at 1920 x 1080
//   layer/LAYER/800x500  each 3D layer alone
// Counters, per frame:
//   fps          frames per second (wall time, each frame finished with glFinish)
//   cpu_ms       main-thread CPU time: our code and the GL driver's set-up (the renderer
//                rasterises on threads of its own)
//   all_cpu_ms   CPU time of every thread, the renderer's included: on a machine others
//                share, steadier than fps for comparing two builds' work
//   sprites      sprites and solid draws the layers hand over
//   gl_draws     glDrawArrays calls of the 3D pass that draw them
//   skipped      sprites left out as unable to change the picture
//   fragments    fragments drawn (an occlusion query over the frame, GL_SAMPLES_PASSED)
//   lit_fragments  the fragments that can change the picture: in the 3D pass those whose
//                filtered texel is not black (the frame drawn again with the sheets' black
//                texels at alpha 0 under an alpha test; untextured ones all count), and
//                every fragment of the 2D overlays
//   fill_fps     the frame rate the fill rate of fill/WxH allows for those fragments
//   fill_ratio   fill_fps / fps: 1.0 is as fast as the fill rate allows
//   lit_fill_fps the frame rate the fill rate allows for the lit fragments alone
// Without occlusion queries (a context below GL 1.5) the fragment counters are left out and
// fill/WxH reports its quads per second only. A scene figure needs the fill/WxH of its size
// to have run before it (a filter that drops it drops the fill figures).
// With --scene-png=DIR it first writes each scene's frame at 800 x 500 as DIR/scene_NAME.png.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/gl_window.h"
#include "app/heap_tuning.h"
#include "app/png_file.h"
#include "platform/platform.h"
#include "show/layers/layer_pass.h"
#include "show/layers/layer_table.h"
#include "show/layers/sprite_batch.h"
#include "show/overlay_layout.h"
#include "show/overlays.h"
#include "show/render_setup.h"
#include "show/scene_table.h"
#include "show/show_driver.h"
#include "show/show_inputs.h"
#include "show/show_state.h"

namespace {

constexpr float sceneSwitchTime = 40.0f; // showTime of the switch
constexpr float sceneAge = 5.0f;         // the frame is drawn this long after it
constexpr double warmUpSeconds = 0.5;

using Size = std::pair<int32_t, int32_t>;
constexpr Size smallSize = {defaultWindowWidth, defaultWindowHeight};
constexpr Size largeSize = {1920, 1080};

// ---------------------------------------------------------------------------------------
// The surface and its counters
// ---------------------------------------------------------------------------------------

Size openSize = {0, 0};
bool fragmentQueries = false;
GLuint fragmentQuery = 0;
std::map<Size, double> fillRates; // fragments per second, by surface size

// Occlusion queries are core from GL 1.5.
bool contextHasOcclusionQueries()
{
    int major = 0, minor = 0;
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version != nullptr && std::sscanf(version, "%d.%d", &major, &minor) == 2 &&
           (major > 1 || (major == 1 && minor >= 5));
}

// A context whose surface is exactly width x height, with the show's GL set-up.
bool useSurface(Size size)
{
    if (openSize == size)
        return true;
    if (openSize.first > 0)
        platformCloseHeadlessGL();
    openSize = {0, 0};
    if (!platformOpenHeadlessGL(size.first, size.second))
        return false;
    openSize = size;
    initGL();
    texturesEnabled = 1;
    fragmentQueries = contextHasOcclusionQueries();
    if (fragmentQueries)
        glGenQueries(1, &fragmentQuery);
    return true;
}

double clockSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

// Wall and main-thread CPU time since it was made.
struct Stopwatch {
    double wallStart = clockSeconds(CLOCK_MONOTONIC);
    double cpuStart = clockSeconds(CLOCK_THREAD_CPUTIME_ID);
    double allCpuStart = clockSeconds(CLOCK_PROCESS_CPUTIME_ID);
    double wall() const { return clockSeconds(CLOCK_MONOTONIC) - wallStart; }
    double cpu() const { return clockSeconds(CLOCK_THREAD_CPUTIME_ID) - cpuStart; }
    double allCpu() const { return clockSeconds(CLOCK_PROCESS_CPUTIME_ID) - allCpuStart; }
};

// Fragments the draws of fn produce, or 0 without occlusion queries.
template <typename Fn> double countFragments(Fn&& fn)
{
    if (!fragmentQueries)
        return 0;
    glBeginQuery(GL_SAMPLES_PASSED, fragmentQuery);
    fn();
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint samples = 0;
    glGetQueryObjectuiv(fragmentQuery, GL_QUERY_RESULT, &samples);
    return static_cast<double>(samples);
}

// ---------------------------------------------------------------------------------------
// Lit fragments
// ---------------------------------------------------------------------------------------

// Re-uploads a sheet with alpha 0 on its black texels and 255 elsewhere (lit), or as the
// program loads it (RGB, alpha 1).
void uploadSheet(uint32_t texture, bool litAlpha)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<unsigned char> texels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    for (size_t n = 0; n < texels.size(); n += 4) {
        const bool black = texels[n] == 0 && texels[n + 1] == 0 && texels[n + 2] == 0;
        texels[n + 3] = litAlpha && black ? 0 : 255;
    }
    glTexImage2D(GL_TEXTURE_2D, 0, litAlpha ? GL_RGBA : GL_RGB, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

// The frame once more, as drawFrame draws it (the field of view as the last frame left it),
// counting in the 3D pass only the fragments whose texel is lit: the ones a blend that
// keeps black lets change the screen. The overlays all count.
double countLitFragments(Size size)
{
    if (!fragmentQueries)
        return 0;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    setPerspective(size.first, size.second);
    uploadSheet(atlasTexture, true);
    uploadSheet(glowTexture, true); // left bound, as the frame starts
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0);
    const double lit3D = countFragments(draw3DLayers);
    glDisable(GL_ALPHA_TEST);
    uploadSheet(atlasTexture, false);
    uploadSheet(glowTexture, false);
    glBindTexture(GL_TEXTURE_2D, atlasTexture); // where the 3D pass leaves it
    setOrtho(size.first, size.second);
    return lit3D + countFragments(drawOverlays);
}

// ---------------------------------------------------------------------------------------
// Fill rate
// ---------------------------------------------------------------------------------------

constexpr int32_t fillQuads = 8;

struct FillVertex {
    float x, y, s, t, red, green, blue, alpha;
};

// fillQuads quads over the whole surface, drawn with one call in the state of a glow layer:
// the glow sheet, linear filtering, the brightening blend, per-vertex colours.
void drawFillQuads(const std::vector<FillVertex>& quads)
{
    glVertexPointer(2, GL_FLOAT, sizeof(FillVertex), &quads[0].x);
    glTexCoordPointer(2, GL_FLOAT, sizeof(FillVertex), &quads[0].s);
    glColorPointer(4, GL_FLOAT, sizeof(FillVertex), &quads[0].red);
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(quads.size()));
}

std::vector<FillVertex> surfaceQuads(Size size)
{
    const float w = static_cast<float>(size.first);
    const float h = static_cast<float>(size.second);
    std::vector<FillVertex> quads;
    for (int32_t n = 0; n < fillQuads; ++n) {
        quads.push_back({0, 0, 0, 1, 0.5f, 0.5f, 0.5f, 1});
        quads.push_back({w, 0, 1, 1, 0.5f, 0.5f, 0.5f, 1});
        quads.push_back({w, h, 1, 0, 0.5f, 0.5f, 0.5f, 1});
        quads.push_back({0, h, 0, 0, 0.5f, 0.5f, 0.5f, 1});
    }
    return quads;
}

void beginFillState(Size size)
{
    glClearColor(0.25f, 0.25f, 0.25f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(0, 0, size.first, size.second);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, size.first, 0, size.second, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_CULL_FACE);
    glDisable(GL_FOG);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, glowTexture);
    glBlendFunc(GL_DST_COLOR, GL_SRC_ALPHA);
    glEnableClientState(GL_COLOR_ARRAY);
}

void endFillState()
{
    glDisableClientState(GL_COLOR_ARRAY);
    glEnable(GL_CULL_FACE);
}

void benchFill(benchmark::State& state, Size size)
{
    if (!useSurface(size)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    const std::vector<FillVertex> quads = surfaceQuads(size);
    beginFillState(size);
    const double fragments = countFragments([&] { drawFillQuads(quads); });
    int64_t draws = 0;
    const Stopwatch stopwatch;
    for (auto _ : state) {
        drawFillQuads(quads);
        glFinish();
        ++draws;
    }
    const double wall = stopwatch.wall();
    const double n = static_cast<double>(draws);
    endFillState();
    state.counters["quads_per_s"] = n * fillQuads / wall;
    state.counters["cpu_ms"] = stopwatch.cpu() * 1000 / n;
    if (fragments > 0) {
        fillRates[size] = fragments * n / wall;
        state.counters["fragments_per_s"] = fillRates[size];
    }
}

// ---------------------------------------------------------------------------------------
// Scenes and layers
// ---------------------------------------------------------------------------------------

// Puts the show into the scene as its switch leaves it (after the earlier switches of its
// order), then the moment to draw.
void enterScene(const Scene& scene)
{
    resetShowState();
    computeOverlayLayout(openSize.first, openSize.second);
    show().musicOrder = scene.order;
    show().showTime = sceneSwitchTime;
    for (const Scene& earlier : sceneTable) {
        if (earlier.order == scene.order && earlier.row <= scene.row)
            switchScene(earlier.order, earlier.row);
    }
    show().showTime = sceneSwitchTime + sceneAge;
    show().flashLayer = 0;
    show().zoomActive = 0;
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
        show().*overlay.flag = 0;
    for (const Layer3D& other : layerTable)
        show().*other.flag = &other == &layer;
}

void drawFrameAt(Size size)
{
    screenWidth = size.first;
    screenHeight = size.second;
    drawFrame();
}

void countFrames(benchmark::State& state, Size size)
{
    const double fragments = countFragments([&] { drawFrameAt(size); });
    const double litFragments = countLitFragments(size);
    glFinish();
    layerDrawCount = 0;
    spriteBatchCounts() = {};
    int64_t frames = 0;
    const Stopwatch stopwatch;
    for (auto _ : state) {
        drawFrameAt(size);
        glFinish();
        ++frames;
    }
    const double wall = stopwatch.wall();
    const double n = static_cast<double>(frames);
    const double fps = n / wall;
    state.counters["fps"] = fps;
    state.counters["cpu_ms"] = stopwatch.cpu() * 1000 / n;
    state.counters["all_cpu_ms"] = stopwatch.allCpu() * 1000 / n;
    state.counters["sprites"] = static_cast<double>(layerDrawCount) / n;
    state.counters["gl_draws"] = static_cast<double>(spriteBatchCounts().passDrawCalls) / n;
    state.counters["skipped"] = static_cast<double>(spriteBatchCounts().skippedSprites) / n;
    const auto rate = fillRates.find(size);
    if (fragments > 0 && rate != fillRates.end()) {
        state.counters["fragments"] = fragments;
        state.counters["fill_fps"] = rate->second / fragments;
        state.counters["fill_ratio"] = rate->second / fragments / fps;
        state.counters["lit_fragments"] = litFragments;
        state.counters["lit_fill_fps"] = rate->second / litFragments;
    }
}

void benchScene(benchmark::State& state, const Scene* scene, Size size)
{
    if (!useSurface(size)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    enterScene(*scene);
    countFrames(state, size);
}

void benchLayer(benchmark::State& state, const Layer3D* layer, Size size)
{
    if (!useSurface(size)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    enterLayer(*layer);
    countFrames(state, size);
}

bool writeScenePictures(const std::string& folder)
{
    if (!useSurface(smallSize))
        return false;
    const auto [width, height] = smallSize;
    std::vector<unsigned char> rgba(width * height * 4);
    std::vector<unsigned char> rgb(width * height * 3);
    for (const Scene& scene : sceneTable) {
        enterScene(scene);
        drawFrameAt(smallSize);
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

std::string sizeName(Size size)
{
    return std::to_string(size.first) + "x" + std::to_string(size.second);
}

template <typename... Args> void registerFrameBench(const std::string& name, Args&&... args)
{
    benchmark::RegisterBenchmark(name.c_str(), std::forward<Args>(args)...)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinWarmUpTime(warmUpSeconds);
}

// Each size's fill rate first, then what draws at that size: one surface change in all.
void registerBenchmarks()
{
    for (Size size : {smallSize, largeSize}) {
        registerFrameBench("fill/" + sizeName(size), benchFill, size);
        for (const Scene& scene : sceneTable)
            registerFrameBench(std::string(scene.name) + "/" + sizeName(size), benchScene, &scene, size);
        if (size != smallSize)
            continue;
        for (const Layer3D& layer : layerTable)
            registerFrameBench("layer/" + std::string(layer.name) + "/" + sizeName(size), benchLayer, &layer,
                               size);
    }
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
    keepFreedHeapForFrames(); // as the program does
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (!pictureFolder.empty() && !writeScenePictures(pictureFolder))
        return 1;
    registerBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (openSize.first > 0)
        platformCloseHeadlessGL();
    return 0;
}
