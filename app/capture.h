// capture.h: renders the show offline, frame-exact and in sync with its sound, to a video
// (through ffmpeg) or to a folder of PNG frames plus a WAV.
#pragma once
#include <cstdint>
#include <string>

struct CaptureOptions {
    std::string output;   // a folder, or a video file ending in .mp4, .mkv or .webm
    int32_t fps = 60;     // frames per second
    int32_t width = 1920; // frame size in pixels
    int32_t height = 1080;
    double seconds = 0.0; // length; 0 captures one full pass of the show
};

constexpr int32_t maxCaptureWidth = 7680;
constexpr int32_t maxCaptureHeight = 4320;

// The one-line reason why the options cannot be captured (bad sizes, an output that cannot
// be written), or an empty string when they can. Creates the output folder if needed.
std::string checkCaptureOptions(const CaptureOptions& options);

// Captures; the process exit code (0 done, 1 failed, with one line on stderr).
int runCapture(const CaptureOptions& options);
