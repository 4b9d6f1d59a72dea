// bench_capture: the speed of `kelpfinder --capture` for two builds of the program, run one
// after the other for each output: PNG frames and .mp4, at 800 x 500 and 1920 x 1080, 60 frames
// a second, the first 20 s of the show. Per output and build: frames per second
// (before_fps, after_fps, and speedup = after / before), CPU per frame of the program and its
// ffmpeg together (before_cpu_ms, after_cpu_ms) and the size of what was written (before_MB,
// after_MB). The time column is the after build's wall time.
// Usage: bench_capture --before=KELPFINDER --after=KELPFINDER [--seconds=S] [benchmark flags]
#include "platform/platform.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Passed to each capture and used to turn seconds into frames: 20 s at 60 gives 1200 frames.
constexpr int fps = 60;

// The two programs from --before= and --after=, and the show's length from --seconds=, 20 by
// default.
struct Builds {
    std::string before, after;
    double seconds = 20;
};

struct Output {
    const char* name;
    const char* size;
    const char* extension; // empty: a folder of PNG frames
};

// Each row becomes one benchmark; rows with an extension are registered only when ffmpeg exists.
const Output outputs[] = {
    {"png/800x500", "800x500", ""},
    {"mp4/800x500", "800x500", ".mp4"},
    {"png/1920x1080", "1920x1080", ""},
    {"mp4/1920x1080", "1920x1080", ".mp4"},
};

struct RunFigures {
    double wallSeconds = 0;
    double cpuSeconds = 0; // the program and its children
    double megabytes = 0;
    bool done = false;
    std::string errors;
};

// User plus system time of every child waited for so far. The figure only grows, so runCapture
// takes a difference: 2 s and 500000 µs give 2.5 s.
double childCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Adds the regular files directly inside a folder, or takes one file's size, in decimal megabytes:
// 2500000 bytes give 2.5.
double megabytesIn(const fs::path& path)
{
    std::error_code error;
    uintmax_t bytes = 0;
    if (fs::is_directory(path, error)) {
        for (const auto& entry : fs::directory_iterator(path, error))
            bytes += entry.is_regular_file(error) ? entry.file_size(error) : 0;
    } else {
        bytes = fs::file_size(path, error);
    }
    return static_cast<double>(bytes) / 1e6;
}

// Runs one capture of the program into target, timing its wall clock and its CPU, then measures
// and deletes what it wrote.
RunFigures runCapture(const std::string& program, const Output& output, double seconds,
                      const fs::path& target)
{
    // Leftovers at the target would otherwise be counted in the size.
    fs::remove_all(target);
    const std::vector<std::string> arguments = {program,     "--capture",         target.string(),
                                                "--fps",     std::to_string(fps), "--size",
                                                output.size, "--seconds",         std::to_string(seconds)};
    RunFigures figures;
    const double cpuBefore = childCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    figures.done = platformRunProcess(arguments, &figures.errors) == 0;
    figures.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    figures.cpuSeconds = childCpuSeconds() - cpuBefore;
    figures.megabytes = megabytesIn(target);
    fs::remove_all(target);
    return figures;
}

void benchCapture(benchmark::State& state, const Builds* builds, const Output* output)
{
    // The process id keeps two benchmark runs at once out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("bench_capture-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const double frames = builds->seconds * fps;
    for (auto _ : state) {
        const RunFigures before = runCapture(builds->before, *output, builds->seconds,
                                             folder / (std::string("before") + output->extension));
        const RunFigures after = runCapture(builds->after, *output, builds->seconds,
                                            folder / (std::string("after") + output->extension));
        // When either capture fails, the failed one's errors are shown; when both fail, the before
        // build's.
        if (!before.done || !after.done) {
            const std::string& errors = before.done ? after.errors : before.errors;
            state.SkipWithError(
                ("a capture failed: " + errors.substr(errors.find_last_of('\r') + 1)).c_str());
            break;
        }
        // The reported time is the after build's wall time, set by hand.
        state.SetIterationTime(after.wallSeconds);
        state.counters["before_fps"] = frames / before.wallSeconds;
        state.counters["after_fps"] = frames / after.wallSeconds;
        // Before over after: 40 s before and 20 s after give a speedup of 2.
        state.counters["speedup"] = before.wallSeconds / after.wallSeconds;
        // 12 s of CPU over 1200 frames gives 10 ms a frame.
        state.counters["before_cpu_ms"] = 1000 * before.cpuSeconds / frames;
        state.counters["after_cpu_ms"] = 1000 * after.cpuSeconds / frames;
        state.counters["before_MB"] = before.megabytes;
        state.counters["after_MB"] = after.megabytes;
    }
    fs::remove_all(folder);
}

// A prefix match: "--before=/x" with name "--before=" puts "/x" in value.
bool takeOption(const char* argument, const char* name, std::string* value)
{
    const size_t length = std::strlen(name);
    if (std::strncmp(argument, name, length) != 0)
        return false;
    *value = argument + length;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Static, so the pointer handed to each registered benchmark stays valid while they run.
    static Builds builds;
    std::string seconds;
    std::vector<char*> args;
    // The program's own options are taken out before the benchmark library reads the rest.
    for (int i = 0; i < argc; ++i)
        if (!takeOption(argv[i], "--before=", &builds.before) &&
            !takeOption(argv[i], "--after=", &builds.after) && !takeOption(argv[i], "--seconds=", &seconds))
            args.push_back(argv[i]);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    // atof gives 0 for text that is not a number, which the check below rejects.
    if (!seconds.empty())
        builds.seconds = std::atof(seconds.c_str());
    // !(seconds > 0) also rejects NaN, which a plain seconds <= 0 would let through.
    if (builds.before.empty() || builds.after.empty() || !(builds.seconds > 0)) {
        std::fprintf(stderr, "usage: bench_capture --before=KELPFINDER --after=KELPFINDER [--seconds=S]\n");
        return 2;
    }
    const bool videos = platformProgramExists("ffmpeg");
    if (!videos)
        std::fprintf(stderr, "bench_capture: ffmpeg is not installed; only PNG frames are captured\n");
    for (const Output& output : outputs)
        if (videos || output.extension[0] == '\0')
            benchmark::RegisterBenchmark(output.name, benchCapture, &builds, &output)
                ->Unit(benchmark::kSecond)
                ->UseManualTime()
                ->Iterations(1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
