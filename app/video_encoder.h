// video_encoder.h: turns captured frames and the captured WAV into one video file with
// ffmpeg, run as a separate program. Frames are piped raw into a first ffmpeg that encodes
// the picture; a second one adds the sound. Work files sit beside the output and are
// removed again, so only a finished video ever carries the output's name.
#pragma once
#include <cstdint>
#include <string>

struct ChildProcess;

struct VideoEncoder {
    ChildProcess* encoder;   // the picture encoder, reading raw frames on its input
    std::string output;      // the finished video
    std::string picturePart; // work file: the encoded picture alone
    std::string audioPart;   // work file: the captured WAV
    size_t frameBytes;       // bytes of one raw frame
};

// True when path names a video (.mp4, .mkv or .webm, any case).
bool isVideoPath(const std::string& path);
bool videoEncoderAvailable();

// Starts the picture encoder for width x height frames at fps; false when it cannot start.
bool startVideoEncoder(VideoEncoder* video, const std::string& output, int32_t width, int32_t height,
                       int32_t fps);
// Hands over one frame: RGB rows, bottom row first, as the GL read-back gives them.
bool encodeVideoFrame(VideoEncoder* video, const unsigned char* rgbBottomUp);
// Ends the picture, adds the sound from audioPart and gives the result the output's name;
// false (with the work files and any partial output removed) when ffmpeg failed.
bool finishVideo(VideoEncoder* video);
// Stops and removes everything (a capture that failed before its end).
void abandonVideo(VideoEncoder* video);
