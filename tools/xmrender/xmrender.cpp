// xmrender: plays an XM file through the player's C interface (kelpplay.h) into a sound
// file, or traces its ticks (--trace), or prints what the file holds (--info). A stop signal
// ends the render early with a complete, shorter file.
#include "platform/platform.h"
#include "platform/progress_line.h"
#include "platform/stop_report.h"
#include "player_setup.h"
#include "render_options.h"
#include "render_output.h"
#include "song_input.h"
#include "tick_trace.h"

#include <kelpplay.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

int fail(const std::string& file, const std::string& reason)
{
    std::fprintf(stderr, "xmrender: %s: %s\n", file.c_str(), reason.c_str());
    return 1;
}

int refuse(const std::string& problem)
{
    std::fprintf(stderr, "xmrender: %s\n", problem.c_str());
    return 2;
}

// ---------------------------------------------------------------------------------------
// --info
// ---------------------------------------------------------------------------------------
void printInfo(kp_player* player)
{
    kp_module_info info{};
    kp_get_module_info(player, &info);
    std::printf("Title: %s\n", info.title);
    std::printf("Tracker: %s\n", info.tracker);
    std::printf("Channels: %d\n", info.channels);
    std::printf("Orders: %d\n", info.orders);
    std::printf("Patterns: %d\n", info.patterns);
    std::printf("Instruments: %d\n", info.instruments);
    std::printf("Samples: %d\n", info.samples);
    std::printf("Restart position: %d\n", info.restart);
    std::printf("Speed: %d\n", info.speed);
    std::printf("BPM: %d\n", info.bpm);
    std::printf("Frequency table: %s\n", info.linear_frequencies ? "linear" : "Amiga");
    const int64_t rate = kp_get_rate(player);
    const int64_t ms = (kp_duration_frames(player) * 1000 + rate / 2) / rate;
    std::printf("Duration: %d:%02d.%03d\n", static_cast<int>(ms / 60000), static_cast<int>(ms / 1000 % 60),
                static_cast<int>(ms % 1000));
}

// ---------------------------------------------------------------------------------------
// --trace
// ---------------------------------------------------------------------------------------
// The tick trace into options.trace, or standard output for -.
int traceSong(kp_player* player, const RenderPlan& plan, const RenderOptions& options)
{
    const bool toStdout = std::strcmp(options.trace, "-") == 0;
    FILE* out = toStdout ? stdout : std::fopen(options.trace, "w");
    if (!out)
        return fail(options.trace, std::strerror(errno));
    errno = 0;
    bool written = writeTickTrace(player, plan, options.song, profileName(options.profile), out);
    const int error = errno;
    if (!toStdout && std::fclose(out) != 0)
        written = false;
    if (written)
        return 0;
    if (!toStdout)
        std::remove(options.trace);
    return fail(options.trace, std::strerror(error ? error : EIO));
}

// ---------------------------------------------------------------------------------------
// Rendering
// ---------------------------------------------------------------------------------------
// The seconds rendered of those asked for, once the render has taken a second.
void showProgress(ProgressLine* line, int64_t frames, int64_t total, int32_t rate)
{
    if (progressLineDue(line, progressSeconds(*line)))
        rewriteProgressLine(line, "xmrender: %5.1f of %.1f s rendered", static_cast<double>(frames) / rate,
                            static_cast<double>(total) / rate);
}

// Renders count frames into the output. Frames the player does not give, should the song
// end before the planned length, are silence, so the length is the one announced.
bool renderChunk(kp_player* player, AudioFile* audio, std::vector<int16_t>& pcm, std::vector<float>& floats,
                 size_t count)
{
    if (audio->format->floats) {
        const size_t got = kp_render_f32(player, floats.data(), count);
        std::fill(floats.begin() + static_cast<ptrdiff_t>(2 * got),
                  floats.begin() + static_cast<ptrdiff_t>(2 * count), 0.0f);
        return writeAudioFrames(audio, floats.data(), static_cast<int64_t>(count));
    }
    const size_t got = kp_render_s16(player, pcm.data(), count);
    std::fill(pcm.begin() + static_cast<ptrdiff_t>(2 * got), pcm.begin() + static_cast<ptrdiff_t>(2 * count),
              0);
    return writeAudioFrames(audio, pcm.data(), static_cast<int64_t>(count));
}

// Renders the plan's frames, or until a stop signal comes. False (the reason in the audio
// file) when a write failed.
bool render(kp_player* player, const RenderPlan& plan, AudioFile* audio)
{
    constexpr int64_t chunk = 4096;
    std::vector<int16_t> pcm(audio->format->floats ? 0 : 2 * chunk);
    std::vector<float> floats(audio->format->floats ? 2 * chunk : 0);
    ProgressLine progress{.quietSeconds = 1.0};
    bool written = true;
    for (int64_t done = 0; done < plan.frames && written && !platformStopSignal();) {
        const int64_t count = std::min(chunk, plan.frames - done);
        written = renderChunk(player, audio, pcm, floats, static_cast<size_t>(count));
        done += count;
        showProgress(&progress, done, plan.frames, audio->rate);
    }
    endProgressLine(&progress);
    return written;
}

// Of a 16-bit output, the samples the gain pushed past full scale, and the gain that keeps
// them in.
void reportClipping(kp_player* player, const RenderOptions& options, const AudioFile& audio)
{
    const uint64_t clipped = kp_clipped_samples(player);
    if (audio.format->floats || clipped == 0)
        return;
    const double fullScale = 32767.5 / 32768; // what rounds to 16 bits without clipping
    const double safeDb =
        std::floor(10 * (options.gainDb + 20 * std::log10(fullScale / kp_peak(player)))) / 10;
    std::fprintf(stderr, "xmrender: %llu samples clipped; --gain %.1f would keep them in\n",
                 static_cast<unsigned long long>(clipped), safeDb);
}

// The render's end: the file under its name (shorter after a stop signal), or nothing; the
// exit code, with its one line.
int finishRender(RenderOutput* out, bool rendered)
{
    const int stopSignal = platformStopSignal();
    const double seconds = static_cast<double>(out->audio.frames) / out->audio.rate;
    if (!rendered) {
        const std::string reason = out->audio.reason;
        abandonRenderOutput(out);
        return fail(outputName(*out), reason);
    }
    if (stopSignal && out->audio.frames == 0) {
        abandonRenderOutput(out);
        return reportStoppedBeforeAnything("xmrender", stopSignal, "rendering");
    }
    if (!finishRenderOutput(out))
        return fail(outputName(*out), out->audio.reason);
    if (!stopSignal)
        return 0;
    std::fprintf(stderr, "xmrender: stopped by %s; %s holds the first %.1f s\n",
                 platformSignalName(stopSignal), outputName(*out).c_str(), seconds);
    return stopExitCode(stopSignal);
}

int renderSong(kp_player* player, const RenderPlan& plan, const RenderOptions& options, RenderOutput* out)
{
    if (const std::string problem = checkRenderLength(*out, plan.frames, options.rate); !problem.empty())
        return refuse(problem);
    // From here on a stop signal ends the render with what it has made. Until now (reading a
    // pipe may wait for ever) a signal ends the process at once, with nothing to clean up.
    platformCatchStopSignals();
    if (!openRenderOutput(out, options.rate, plan.frames))
        return fail(outputName(*out), out->audio.reason);
    const bool rendered = render(player, plan, &out->audio);
    const int code = finishRender(out, rendered);
    if (rendered)
        reportClipping(player, options, out->audio);
    return code;
}

// ---------------------------------------------------------------------------------------
// The run
// ---------------------------------------------------------------------------------------
// The output's checks before the song is loaded: nothing is read for an output that cannot be.
std::string checkOutput(const RenderOptions& options, const SongInput& song, RenderOutput* out)
{
    if (options.info || (options.trace && std::strcmp(options.trace, "-") == 0))
        return "";
    if (options.trace)
        return checkRenderOutput(out, options.trace, song, options.force);
    const std::string problem = checkRenderOutput(out, options.output, song, options.force);
    return problem.empty() ? chooseOutputFormat(out, options.floats) : problem;
}

int run(const RenderOptions& options)
{
    SongInput song;
    std::string reason;
    if (!openSongInput(options.song, &song, &reason))
        return fail(options.song, reason);
    RenderOutput out{};
    if (const std::string problem = checkOutput(options, song, &out); !problem.empty())
        return refuse(problem);
    int error = KP_OK;
    const PlayerHandle player = openSongPlayer(song, &error);
    if (!player)
        return fail(options.song, kp_error_string(error));
    if (const char* warning = kp_warning(player.get()))
        std::fprintf(stderr, "xmrender: %s: %s\n", options.song, warning);
    if (const int code = applyPlaybackSettings(player.get(), options); code != 0)
        return code;
    if (options.info && !options.trace) {
        printInfo(player.get());
        return 0;
    }
    RenderPlan plan{};
    if (const int code = planRender(player.get(), options, &plan); code != 0)
        return code;
    return options.trace ? traceSong(player.get(), plan, options)
                         : renderSong(player.get(), plan, options, &out);
}

} // namespace

int main(int argc, char** argv)
{
    RenderOptions options;
    bool done = false;
    if (const int code = parseRenderOptions(argc, argv, &options, &done); code != 0 || done)
        return code;
    return run(options);
}
