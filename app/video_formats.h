// video_formats.h: the one table of the capture's video formats, read by isVideoPath, the
// encoder's ffmpeg arguments, the option checks, the "unknown format" error and the usage
// text. Adding a format is one row in video_formats.cpp.
#pragma once
#include <string>
#include <vector>

struct VideoFormat {
    const char* extension;                 // lower case, without the dot
    const char* muxer;                     // ffmpeg's name of the container (-f)
    const char* pictureCodecName;          // for messages and the usage text
    std::vector<std::string> pictureCodec; // ffmpeg arguments that choose and tune it
    const char* pixelFormat;               // ffmpeg's name of the encoded pixel layout
    std::vector<std::string> soundCodec;   // ffmpeg arguments for the sound
    bool evenSize;                         // the colour planes are halved: width and height must be even
    std::vector<std::string> largeFrames;  // added above largeFramePixels: fewer frames held in memory
};

// Frames above 4K UHD make the encoders hold too many frames at once (x264 at 7680 x 4320
// reaches 3.2 GB with its defaults); from there on each format's largeFrames apply.
constexpr long long largeFramePixels = 3840LL * 2160;

const std::vector<VideoFormat>& videoFormats();
// The format named by the path's extension (any case); null for any other extension or none.
const VideoFormat* videoFormatFor(const std::string& path);
// True when path names a video of one of the formats.
bool isVideoPath(const std::string& path);
// The extensions as a list for people: ".mp4, .mkv or .webm".
std::string videoExtensionList();
