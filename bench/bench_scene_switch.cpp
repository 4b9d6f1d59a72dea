// Runs one pass of the show as the live program does (the window and GL set-up of
// createGLWindow, the embedded song, frame after frame in real time, each presented) under
// the offscreen video driver, and times every frame. Per scene switch it reports:
//   first_ms    the first frame after the switch (the benchmark's time)
//   steady_ms   the median frame of the rest of that scene
//   first_ratio first_ms / steady_ms: a stall at the switch shows as a ratio well above 1
//   worst_ms    the slowest frame of the rest of that scene
// and the same for the program's very first frame ("start"). The first scene switches in the
// frame that starts the music, which also fills the whole two-second sound ring: its first
// frame measures that mixing as well. One pass takes the song's length, about two minutes,
// per size.
// The GL driver may keep compiled programs on disk between runs; to time a first run, clear
// or turn off its cache (Mesa: MESA_SHADER_CACHE_DISABLE=true).
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/app_state.h"
#include "app/embedded_song.h"
#include "app/gl_window.h"
#include "app/heap_tuning.h"
#include "music/loader.h"
#include "platform/platform.h"
#include "show/scene_table.h"
#include "show/show_driver.h"
#include "show/show_state.h"
#include "show/text_writer.h"

using namespace kelpplay;

namespace {

using Size = std::pair<int32_t, int32_t>;
constexpr Size windowSize = {defaultWindowWidth, defaultWindowHeight};
constexpr Size fullscreenSize = {1920, 1080};

// Frame times, in milliseconds, from one switch (or event) to the next.
struct SceneFrames {
    std::string name;
    std::vector<double> frames;
};

double wallSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

const char* sceneNameOf(const char* message)
{
    for (const Scene& scene : sceneTable) {
        if (scene.message == message)
            return scene.name;
    }
    return "?";
}

// One frame as the main loop runs it, finished before the clock is read.
double timedFrame()
{
    const double start = wallSeconds();
    runFrame();
    platformSwapBuffers();
    glFinish();
    return (wallSeconds() - start) * 1000;
}

// Frames from the program's start until the song comes back to order 1.
std::vector<SceneFrames> runShowPass(Size size)
{
    std::vector<SceneFrames> spans;
    if (!platformStartHeadlessVideo(fullscreenSize.first, fullscreenSize.second))
        return spans;
    fullscreenMode = size == fullscreenSize;
    resetShowState();
    if (!createGLWindow(windowCaption))
        return spans;
    song = loadEmbeddedSong();
    spans.push_back({"start", {}});
    float switchTime = show().textStartTime;
    while (show().orderOnePasses < 1) {
        const double ms = timedFrame();
        if (show().textStartTime != switchTime) {
            switchTime = show().textStartTime;
            spans.push_back({sceneNameOf(show().currentMessage), {}});
        }
        spans.back().frames.push_back(ms);
    }
    spans.pop_back(); // the start of the next pass
    freeEmbeddedSong(song);
    song = nullptr;
    destroyGLWindow();
    return spans;
}

std::map<Size, std::vector<SceneFrames>> passes;

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

void benchSwitch(benchmark::State& state, const std::string& name, Size size)
{
    if (passes.find(size) == passes.end())
        passes[size] = runShowPass(size);
    const std::vector<SceneFrames>& spans = passes[size];
    const auto span = std::ranges::find(spans, name, &SceneFrames::name);
    if (span == spans.end() || span->frames.empty()) {
        state.SkipWithError("the pass did not reach this switch");
        return;
    }
    const std::vector<double>& frames = span->frames;
    const std::vector<double> rest(frames.begin() + 1, frames.end());
    for (auto _ : state)
        state.SetIterationTime(frames.front() / 1000);
    const double steady = median(rest);
    state.counters["first_ms"] = frames.front();
    state.counters["steady_ms"] = steady;
    state.counters["first_ratio"] = steady > 0 ? frames.front() / steady : 0;
    state.counters["worst_ms"] = rest.empty() ? 0 : *std::max_element(rest.begin(), rest.end());
    state.counters["frames"] = static_cast<double>(frames.size());
}

std::string sizeName(Size size)
{
    return std::to_string(size.first) + "x" + std::to_string(size.second);
}

} // namespace

int main(int argc, char** argv)
{
    keepFreedHeapForFrames(); // as the program does
    benchmark::Initialize(&argc, argv);
    std::vector<std::string> names = {"start"};
    for (const Scene& scene : sceneTable)
        names.push_back(scene.name);
    for (Size size : {windowSize, fullscreenSize}) {
        for (const std::string& span : names) {
            const std::string name = "switch/" + span + "/" + sizeName(size);
            benchmark::RegisterBenchmark(name.c_str(), benchSwitch, span, size)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(1);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platformStopVideo();
    return 0;
}
