// capture_options.h: what a capture is asked to make, its bounds, and the checks made before
// any work starts; and the files that make up a capture in a frame folder.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

struct CaptureOptions {
    std::string output;   // a folder, or a video file with an extension of video_formats
    int32_t fps = 60;     // frames per second
    int32_t width = 1920; // frame size in pixels
    int32_t height = 1080;
    double seconds = 0.0; // length; 0 captures one full pass of the show
    bool force = false;   // an existing video, or a folder's earlier capture, may be replaced
    // --frames: only frames firstFrame to lastFrame (numbered from 0 as the frame files are;
    // -1: to the end), or, when segmentCount > 0, the segment-th (from 1) of segmentCount
    // equal parts. Frame for frame the same pixels as the whole capture, and the sound of
    // exactly those frames.
    int64_t firstFrame = 0;
    int64_t lastFrame = -1;
    int32_t segment = 0;
    int32_t segmentCount = 0;
};

constexpr int32_t maxCaptureWidth = 7680;
constexpr int32_t maxCaptureHeight = 4320;
constexpr int32_t maxCaptureFps = 1000;
constexpr double maxCaptureSeconds = 24 * 60 * 60;
constexpr int32_t maxCaptureSegments = 10000;

// The one-line reason why the options cannot be captured (a value out of bounds, a size the
// video format cannot take, an unknown format, an output that cannot be written, or one that
// exists without force), or an empty string when they can. Creates the output folder if
// needed; changes nothing else.
std::string checkCaptureOptions(const CaptureOptions& options);

// The frames the capture stores out of total: first and last (inclusive; -1 for the last:
// to the end of the show, whose frame count total only estimates).
struct FrameRange {
    int64_t first;
    int64_t last;
};
FrameRange capturedFrames(const CaptureOptions& options, int64_t total);

// True when the output is a folder of frames: a name ending in a slash, or one without a
// video extension that has no extension at all or is an existing folder.
bool isFrameFolderPath(const std::string& output);
// The names a capture writes into a frame folder: frame_NNNNNN.png and audio.wav.
bool isCaptureFileName(const std::string& name);
// Removes an earlier capture's frames and sound from the folder; false (errno set) when one
// cannot be removed.
bool removeEarlierCapture(const std::filesystem::path& folder);
