// video_encoder.h: turns captured frames and the captured WAV into one video file with
// ffmpeg, run as a separate program. Frames are piped raw into a first ffmpeg that encodes
// the picture; a second one adds the sound. The work files are created exclusively beside
// the output and handed to ffmpeg as "file:" and an absolute path, so no name can be read as
// an option or a protocol; only a finished video ever carries the output's name.
#pragma once
#include "app/video_formats.h"
#include "platform/platform.h"

#include <cstdint>
#include <string>

struct ChildProcess;

struct VideoEncoder {
    const VideoFormat* format; // from the output's extension
    ChildProcess* encoder;     // the picture encoder, reading raw frames on its input
    WorkFile picture;          // the encoded picture alone
    WorkFile sound;            // the captured WAV, written by the capture
    size_t frameBytes;         // bytes of one raw frame
    std::string failure;       // why the video could not be made, one line
};

bool videoEncoderAvailable();

// Creates the work files and starts the picture encoder for width x height frames at fps;
// false (with failure set) when either fails.
bool startVideoEncoder(VideoEncoder* video, const std::string& output, int32_t width, int32_t height,
                       int32_t fps);
// Hands over one frame: RGB rows, bottom row first, as the GL read-back gives them.
bool encodeVideoFrame(VideoEncoder* video, const unsigned char* rgbBottomUp);
// Ends the picture, adds the sound and gives the result the output's name; false (with
// failure set, the work files removed and the output untouched) when ffmpeg failed.
bool finishVideo(VideoEncoder* video);
// Stops and removes everything (a capture that failed before its end).
void abandonVideo(VideoEncoder* video);
