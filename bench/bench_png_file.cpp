// bench_png_file: the PNG writer's filter and compression settings on frames of the show, the
// capture's own and the others worth weighing, each writing the same frames to a file. Per
// setting: the time per frame (cpu column) and the file size (counter KB_per_frame).
// Usage: bench_png_file --frames=FOLDER, FOLDER being a capture's frame folder, for example
//   kelpfinder --capture FOLDER --fps 2 --size 1920x1080 --seconds 125 (the whole show).
#include "app/png_file.h"
#include "tools/capture_compare/png_picture.h"

#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Spread evenly over the folder; fewer give figures that hang on a few frames. At 1920 x 1080
// they hold 0.9 GB.
constexpr size_t framesKept = 150;

struct NamedSettings {
    const char* name;
    PngSettings settings;
};

const NamedSettings settingsWeighed[] = {
    {"capture", capturePngSettings},
    {"adaptive_filters/level1", {PNG_ALL_FILTERS, 1, Z_DEFAULT_STRATEGY}},
    {"adaptive_filters/level6", {PNG_ALL_FILTERS, 6, Z_DEFAULT_STRATEGY}},
    {"sub/level1", {PNG_FILTER_SUB, 1, Z_DEFAULT_STRATEGY}},
    {"sub/level2", {PNG_FILTER_SUB, 2, Z_DEFAULT_STRATEGY}},
    {"paeth/level1/rle", {PNG_FILTER_PAETH, 1, Z_RLE}},
    {"up/level1/rle", {PNG_FILTER_UP, 1, Z_RLE}},
};

std::vector<RgbPicture> readFrames(const fs::path& folder)
{
    std::vector<fs::path> paths;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("frame_", 0) == 0 && entry.path().extension() == ".png")
            paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    std::vector<RgbPicture> frames;
    const size_t step = std::max<size_t>(1, paths.size() / framesKept);
    for (size_t i = 0; i < paths.size() && frames.size() < framesKept; i += step) {
        RgbPicture frame;
        if (readPngPicture(paths[i].string(), &frame))
            frames.push_back(std::move(frame));
    }
    return frames;
}

void benchSettings(benchmark::State& state, const std::vector<RgbPicture>* frames, PngSettings settings)
{
    const std::string path = (fs::temp_directory_path() / "bench_png_file.png").string();
    size_t next = 0;
    double bytes = 0;
    for (auto _ : state) {
        const RgbPicture& frame = (*frames)[next++ % frames->size()];
        if (!writePngFile(path.c_str(), frame.width, frame.height, frame.pixels.data(), settings)) {
            state.SkipWithError("cannot write the PNG file");
            break;
        }
        bytes += static_cast<double>(fs::file_size(path));
    }
    state.counters["KB_per_frame"] = benchmark::Counter(bytes / 1000, benchmark::Counter::kAvgIterations);
    fs::remove(path);
}

} // namespace

int main(int argc, char** argv)
{
    std::string folder;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--frames=", 9) == 0)
            folder = argv[i] + 9;
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (folder.empty()) {
        std::fprintf(stderr, "usage: bench_png_file --frames=FOLDER (a capture's frame folder)\n");
        return 2;
    }
    static const std::vector<RgbPicture> frames = readFrames(folder);
    if (frames.empty()) {
        std::fprintf(stderr, "bench_png_file: no frame_*.png in %s\n", folder.c_str());
        return 1;
    }
    for (const NamedSettings& weighed : settingsWeighed)
        benchmark::RegisterBenchmark(weighed.name, benchSettings, &frames, weighed.settings)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(static_cast<int64_t>(frames.size()) * 2);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
