// capture.cpp: the offline capture loop. The virtual clock puts frame n at exactly n / fps
// seconds and the capture device's play cursor at the matching byte; before the clock moves
// on, the loop appends what the device will have played by then to the WAV, and the audio
// thread catches up before each frame is drawn. So two captures of the same settings are
// identical. Every file is written under a work name and renamed when complete; a stop
// signal ends the loop between frames and the output is finished as it stands.
#include "app/capture.h"

#include "app/app_state.h"
#include "app/capture_output.h"
#include "app/capture_progress.h"
#include "app/embedded_song.h"
#include "app/frame_store.h"
#include "app/gl_window.h"
#include "app/video_encoder.h"
#include "app/virtual_frame.h"
#include "music/loader.h"
#include "music/song_length.h"
#include "music/song_timeline.h"
#include "music/wav_file.h"
#include "platform/platform.h"
#include "platform/progress_line.h"
#include "platform/stop_report.h"
#include "show/show_state.h"

#include <GL/gl.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

using kelpplay::WavFile;

namespace {

constexpr int32_t audioRate = 44100;

WavFile capturedSound{};     // what the capture device played, from the slice's start on
int64_t soundHeard = 0;      // frames of sound the capture was handed, kept or not
int64_t soundSliceStart = 0; // the first of them that belongs to the WAV

// How many of the next count frames of sound come before the slice, and are left out.
int64_t framesBeforeSlice(int64_t count)
{
    const int64_t heard = soundHeard;
    soundHeard += count;
    return std::clamp<int64_t>(soundSliceStart - heard, 0, count);
}

// Frames of sound that belong before frame n: the show's time n / fps at the audio rate.
int64_t soundFramesBefore(int64_t frame, int32_t fps)
{
    return frame * audioRate / fps;
}

// Frames of one full pass: up to the music start, then until the song is heard back at
// order 1, which the song's timeline knows without the show having to see it (frames far
// apart skip that row). The frame that hears it is the next pass's first. The tolerance is
// the capture device's own, so a pass that ends exactly on a frame ends at that frame.
int64_t passFrames(const kelpplay::Module* module, int32_t fps)
{
    const double pass = kelpplay::secondsUntilHeard(module, audioRate, 1, 0, 2, kelpplay::longestSongSeconds);
    const double end = musicStartSeconds(fps) + (pass > 0 ? pass : kelpplay::longestSongSeconds);
    return static_cast<int64_t>(std::ceil(end * fps - 1e-6));
}

struct Progress {
    ProgressLine line;
    CaptureProgress recent;
};

void showProgress(Progress& progress, int64_t done, int64_t total, bool last)
{
    const double elapsed = progressSeconds(progress.line);
    if (!last && !progressLineDue(&progress.line, elapsed))
        return;
    noteProgress(&progress.recent, elapsed, done);
    int64_t shownTotal = total > done ? total : done;
    double left = secondsLeft(progress.recent, shownTotal);
    // The last line sums up the whole capture.
    double speed = !last ? recentFramesPerSecond(progress.recent) : elapsed > 0 ? done / elapsed : 0.0;
    rewriteProgressLine(
        &progress.line, "capturing: frame %lld of %lld (%3.0f%%), %.1f frames/s, %d:%02d left   ",
        static_cast<long long>(done), static_cast<long long>(shownTotal), 100.0 * done / shownTotal, speed,
        static_cast<int>(left) / 60, static_cast<int>(left) % 60);
    if (last)
        endProgressLine(&progress.line);
}

// The frame just drawn, as RGB rows bottom first.
void readFrame(std::vector<unsigned char>& pixels)
{
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, screenWidth, screenHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
}

struct CaptureRun {
    const CaptureOptions& options;
    std::unique_ptr<CaptureOutput> output; // the folder or the video
    std::string failure;                   // the first failure, one line
};

bool openOutputs(CaptureRun& run)
{
    if (!run.output->start(&run.failure))
        return false;
    if (!openWavFile(&capturedSound, run.output->soundPath().c_str(), audioRate)) {
        run.failure = systemReason("writing the sound", errno);
        return false;
    }
    return true;
}

// Silence up to the sound that belongs before frame n, while the music has not started.
void padSound(CaptureRun& run, int64_t frame)
{
    const int64_t count = soundFramesBefore(frame, run.options.fps) - soundHeard;
    if (!appendWavSilence(&capturedSound, count - framesBeforeSlice(count)) && run.failure.empty())
        run.failure = systemReason("writing the sound", errno);
}

void appendPlayedFrames(const int16_t* frames, int32_t frameCount, void* context)
{
    auto& run = *static_cast<CaptureRun*>(context);
    const int64_t skipped = framesBeforeSlice(frameCount);
    if (!appendWavFrames(&capturedSound, frames + skipped * 2, frameCount - skipped) && run.failure.empty())
        run.failure = systemReason("writing the sound", errno);
}

// The sound up to frame n: silence before the music, then what the device has played by
// then. Called before the clock moves to frame n, so that nothing played is refilled first.
void recordSoundBefore(CaptureRun& run, int64_t frame)
{
    if (!show().musicStarted)
        padSound(run, frame);
    else
        waveDeviceTakePlayed(static_cast<double>(frame) / run.options.fps, appendPlayedFrames, &run);
}

// Starts the worker that stores each frame into the output, which belongs to the worker
// until finishFrameStore.
bool startStoringFrames(CaptureRun& run, FrameStore* frames)
{
    const size_t frameBytes =
        static_cast<size_t>(run.options.width) * static_cast<size_t>(run.options.height) * 3;
    CaptureOutput* output = run.output.get();
    StoreFrame store = [output](int64_t frame, const std::vector<unsigned char>& pixels,
                                std::string* failure) { return output->store(frame, pixels, failure); };
    if (startFrameStore(frames, frameBytes, std::move(store)))
        return true;
    run.failure = "cannot start a thread to store the frames";
    return false;
}

// Hands the frame just drawn to the worker; false (with the reason) when it or the sound
// cannot be stored.
bool storeFrame(CaptureRun& run, FrameStore* frames, int64_t frame)
{
    readFrame(frameBuffer(frames));
    if (handOverFrame(frames, frame))
        return true;
    run.failure = frames->failure;
    return false;
}

// Draws and stores frames until the pass or the asked length ends, a stop signal comes, or
// a write fails; the frames stored.
int64_t captureFrames(CaptureRun& run)
{
    const CaptureOptions& options = run.options;
    int64_t total = options.seconds > 0 ? static_cast<int64_t>(std::llround(options.seconds * options.fps))
                                        : passFrames(song, options.fps);
    const FrameRange range = capturedFrames(options, total);
    soundHeard = 0;
    soundSliceStart = soundFramesBefore(range.first, options.fps);
    if (range.last >= 0)
        total = std::min(total, range.last + 1);
    FrameStore frames;
    if (!startStoringFrames(run, &frames))
        return 0;
    Progress progress;
    int64_t frame = 0;
    for (; frame < total && !platformStopSignal() && run.failure.empty(); ++frame) {
        recordSoundBefore(run, frame);
        if (!run.failure.empty())
            break;
        // Before the first frame stored the show runs as it would, drawing nothing.
        runVirtualFrame(frame, options.fps, frame >= range.first);
        if (frame < range.first)
            continue;
        if (!storeFrame(run, &frames, frame))
            break;
        showProgress(progress, frame + 1 - range.first, total - range.first, false);
    }
    if (!finishFrameStore(&frames) && run.failure.empty())
        run.failure = frames.failure;
    const int64_t stored = std::max<int64_t>(frame - range.first, 0);
    if (stored == 0 && !platformStopSignal() && run.failure.empty())
        run.failure =
            "the show ends at frame " + std::to_string(frame - 1) + ", before --frames' first frame";
    showProgress(progress, stored, stored, true);
    // The sound runs to the end of the last frame, so it lasts as long as the picture.
    recordSoundBefore(run, frame);
    return stored;
}

// Gives the finished capture its names, or removes its work files when there is nothing
// whole to keep; false (with the reason) when that fails.
bool finishOutputs(CaptureRun& run, int64_t frames)
{
    if (!closeWavFile(&capturedSound) && run.failure.empty() && frames > 0)
        run.failure = systemReason("writing the sound", errno);
    if (run.failure.empty() && frames > 0)
        return run.output->finish(&run.failure);
    run.output->abandon();
    return false;
}

std::string sizeText(const std::filesystem::path& path)
{
    std::error_code error;
    uintmax_t bytes = 0;
    if (std::filesystem::is_directory(path, error)) {
        for (const auto& entry : std::filesystem::directory_iterator(path, error))
            bytes += entry.is_regular_file(error) ? entry.file_size(error) : 0;
    } else {
        bytes = std::filesystem::file_size(path, error);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", bytes / 1e6);
    return text;
}

// The last line, and the exit code that goes with it.
int report(const CaptureOptions& options, const CaptureRun& run, int64_t frames)
{
    const int stopSignal = platformStopSignal();
    if (!run.failure.empty()) {
        std::fprintf(stderr, "kelpfinder: the capture to '%s' failed: %s\n", options.output.c_str(),
                     run.failure.c_str());
        return 1;
    }
    if (frames == 0)
        return reportStoppedBeforeAnything("kelpfinder", stopSignal, "the first frame");
    std::fprintf(stderr, "kelpfinder: %s%s (%lld frames, %s)\n", stopSignal ? "stopped early; " : "",
                 ("wrote " + options.output).c_str(), static_cast<long long>(frames),
                 sizeText(options.output).c_str());
    return stopExitCode(stopSignal);
}

} // namespace

int runCapture(const CaptureOptions& options)
{
    CaptureRun run{options, makeCaptureOutput(options), {}};
    if (!isFrameFolderPath(options.output) && !videoEncoderAvailable()) {
        std::fprintf(stderr, "kelpfinder: ffmpeg is not installed, so no video can be made; "
                             "capture to a folder of PNG frames instead: --capture FOLDER\n");
        return 1;
    }
    // Before the video system starts, so that it leaves these signals to us.
    platformCatchStopSignals();
    platformUseVirtualClock(true);
    platformSetVirtualTime(0.0);
    if (!platformStartHeadlessVideo(options.width, options.height)) {
        std::fprintf(stderr, "kelpfinder: cannot draw offscreen for the capture\n");
        return 1;
    }
    fullscreenMode = 1;
    quitRequested = 0;
    if (!createGLWindow(windowCaption)) {
        std::fprintf(stderr, "kelpfinder: cannot create the %dx%d capture surface\n", options.width,
                     options.height);
        return 1;
    }
    song = loadEmbeddedSong();

    int64_t frames = openOutputs(run) ? captureFrames(run) : 0;

    freeEmbeddedSong(song);
    song = nullptr;
    destroyGLWindow();
    finishOutputs(run, frames);
    return report(options, run, frames);
}
