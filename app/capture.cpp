// capture.cpp: the offline capture loop. The virtual clock puts frame n at exactly n / fps
// seconds and the wave device's play cursor at the matching byte; the audio thread catches
// up before each frame is drawn, and the device hands every byte it plays to the WAV. So
// two captures of the same settings are identical.
#include "app/capture.h"

#include "app/app_state.h"
#include "app/embedded_song.h"
#include "app/gl_window.h"
#include "app/png_file.h"
#include "app/video_encoder.h"
#include "music/loader.h"
#include "music/playback.h"
#include "music/song_timeline.h"
#include "music/wav_file.h"
#include "platform/platform.h"
#include "show/show_driver.h"
#include "show/show_state.h"

#include <GL/gl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

constexpr int32_t audioRate = 44100;

volatile std::sig_atomic_t interrupted = 0; // Ctrl+C: finish the output and stop
WavFile capturedSound{};                    // what the wave device played
std::atomic<bool> soundWriteFailed{false};  // set on the audio thread

void onInterrupt(int)
{
    interrupted = 1;
}

void appendPlayedFrames(const int16_t* frames, int32_t frameCount)
{
    if (!appendWavFrames(&capturedSound, frames, frameCount))
        soundWriteFailed = true;
}

// Frames of sound that belong before frame n: the show's time n / fps at the audio rate.
int64_t soundFramesBefore(int64_t frame, int32_t fps)
{
    return frame * audioRate / fps;
}

bool isWritableFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    return std::filesystem::is_directory(folder, error) && access(folder.string().c_str(), W_OK | X_OK) == 0;
}

// Frames of one full pass: up to the music start, then until the song is heard back at
// order 1. Only the progress display uses it; the loop ends on the show's own loop counter.
int64_t estimatedPassFrames(Module* module, int32_t fps)
{
    constexpr double longestPass = 20 * 60.0;
    double pass = secondsUntilHeard(module, 1, 0, 2, longestPass);
    double musicStart = std::floor(musicStartDelay * fps + 1) / fps;
    return static_cast<int64_t>(std::ceil((musicStart + (pass > 0 ? pass : longestPass)) * fps));
}

struct Progress {
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point shown = started;
};

void showProgress(Progress& progress, int64_t done, int64_t total, bool last)
{
    auto now = std::chrono::steady_clock::now();
    if (!last && now - progress.shown < std::chrono::milliseconds(250))
        return;
    progress.shown = now;
    double elapsed = std::chrono::duration<double>(now - progress.started).count();
    double speed = elapsed > 0 ? done / elapsed : 0.0;
    int64_t shownTotal = total > done ? total : done;
    double left = speed > 0 ? (shownTotal - done) / speed : 0.0;
    std::fprintf(stderr, "\rcapturing: frame %lld of %lld (%3.0f%%), %.1f frames/s, %d:%02d left   %s",
                 static_cast<long long>(done), static_cast<long long>(shownTotal), 100.0 * done / shownTotal,
                 speed, static_cast<int>(left) / 60, static_cast<int>(left) % 60, last ? "\n" : "");
}

// The frame just drawn, as RGB rows bottom first.
void readFrame(std::vector<unsigned char>& pixels)
{
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, screenWidth, screenHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
}

bool writeFramePng(const std::filesystem::path& folder, int64_t frame,
                   const std::vector<unsigned char>& bottomUp, std::vector<unsigned char>& topDown)
{
    size_t rowBytes = static_cast<size_t>(screenWidth) * 3;
    for (int32_t y = 0; y < screenHeight; ++y)
        std::copy_n(&bottomUp[static_cast<size_t>(screenHeight - 1 - y) * rowBytes], rowBytes,
                    &topDown[static_cast<size_t>(y) * rowBytes]);
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06lld.png", static_cast<long long>(frame));
    return writePngFile((folder / name).string().c_str(), screenWidth, screenHeight, topDown.data());
}

struct CaptureRun {
    const CaptureOptions& options;
    bool video;
    VideoEncoder encoder{};
    std::string soundPath;
};

bool openOutputs(CaptureRun& run)
{
    if (run.video) {
        if (!startVideoEncoder(&run.encoder, run.options.output, run.options.width, run.options.height,
                               run.options.fps))
            return false;
        run.soundPath = run.encoder.audioPart;
    } else {
        run.soundPath = (std::filesystem::path(run.options.output) / "audio.wav").string();
    }
    return openWavFile(&capturedSound, run.soundPath.c_str(), audioRate);
}

// Draws and stores frames until the pass or the asked length ends; the frames written.
int64_t captureFrames(CaptureRun& run, bool* failed)
{
    const CaptureOptions& options = run.options;
    int64_t total = options.seconds > 0 ? static_cast<int64_t>(std::llround(options.seconds * options.fps))
                                        : estimatedPassFrames(song, options.fps);
    size_t frameBytes = static_cast<size_t>(screenWidth) * static_cast<size_t>(screenHeight) * 3;
    std::vector<unsigned char> pixels(frameBytes), flipped(run.video ? 0 : frameBytes);
    Progress progress;
    int64_t frame = 0;
    for (; !interrupted && !*failed; ++frame) {
        if (options.seconds > 0 && frame >= total)
            break;
        platformSetVirtualTime(static_cast<double>(frame) / options.fps);
        if (!musicStarted)
            *failed = !appendWavSilence(&capturedSound,
                                        soundFramesBefore(frame, options.fps) - capturedSound.frameCount);
        waitForAudioCatchUp();
        runFrame();
        if (options.seconds <= 0 && loopCount >= 1)
            break; // the song has come back to order 1: the pass is complete
        readFrame(pixels);
        *failed = *failed || soundWriteFailed ||
                  !(run.video ? encodeVideoFrame(&run.encoder, pixels.data())
                              : writeFramePng(options.output, frame, pixels, flipped));
        showProgress(progress, frame + 1, total, false);
    }
    showProgress(progress, frame, frame, true);
    // The sound runs to the end of the last frame, so it lasts as long as the picture.
    platformSetVirtualTime(static_cast<double>(frame) / options.fps);
    if (musicStarted)
        waitForAudioCatchUp();
    else
        *failed = !appendWavSilence(&capturedSound,
                                    soundFramesBefore(frame, options.fps) - capturedSound.frameCount) ||
                  *failed;
    return frame;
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

} // namespace

std::string checkCaptureOptions(const CaptureOptions& options)
{
    if (options.fps <= 0)
        return "--fps must be a positive whole number";
    if (options.width <= 0 || options.height <= 0)
        return "--size must be WIDTHxHEIGHT with both above 0";
    if (options.width > maxCaptureWidth || options.height > maxCaptureHeight)
        return "--size is limited to 7680x4320";
    if (!(options.seconds >= 0) || !std::isfinite(options.seconds))
        return "--seconds must be a positive number";
    if (options.output.empty())
        return "--capture needs a folder or a video file name";
    std::filesystem::path output(options.output);
    std::error_code error;
    if (isVideoPath(options.output)) {
        std::filesystem::path folder = output.parent_path().empty() ? "." : output.parent_path();
        if (!isWritableFolder(folder) || std::filesystem::is_directory(output, error))
            return "cannot write the video '" + options.output + "'";
        return "";
    }
    std::filesystem::create_directories(output, error);
    if (!isWritableFolder(output))
        return "cannot write into the folder '" + options.output + "'";
    return "";
}

int runCapture(const CaptureOptions& options)
{
    CaptureRun run{options, isVideoPath(options.output), {}, {}};
    if (run.video && !videoEncoderAvailable()) {
        std::fprintf(stderr, "kelpfinder: ffmpeg is not installed, so no video can be made; "
                             "capture to a folder of PNG frames instead: --capture FOLDER\n");
        return 1;
    }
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

    bool failed = !openOutputs(run);
    waveDeviceSetCaptureSink(appendPlayedFrames);
    auto previousHandler = std::signal(SIGINT, onInterrupt);
    int64_t frames = failed ? 0 : captureFrames(run, &failed);
    std::signal(SIGINT, previousHandler);

    freeModule(song); // stops the device before the sink goes
    song = nullptr;
    waveDeviceSetCaptureSink(nullptr);
    destroyGLWindow();
    failed = !closeWavFile(&capturedSound) || failed;
    if (run.video)
        failed = failed ? (abandonVideo(&run.encoder), true) : !finishVideo(&run.encoder);
    if (failed) {
        std::fprintf(stderr, "kelpfinder: the capture to '%s' failed\n", options.output.c_str());
        return 1;
    }
    std::fprintf(stderr, "kelpfinder: wrote %s (%lld frames%s, %s)\n", options.output.c_str(),
                 static_cast<long long>(frames), interrupted ? ", stopped early" : "",
                 sizeText(options.output).c_str());
    return 0;
}
