// video_formats.cpp: the video formats the capture can write through ffmpeg.
#include "app/video_formats.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

// veryfast with superfast's motion search (diamond, one sub-pixel pass) and a look-ahead of 5
// frames: a fifth less encoder time than veryfast alone for files about 5% larger, where
// superfast's own files are twice as large (figures in the README's capture section).
const std::vector<std::string> h264 = {"-c:v",       "libx264", "-preset", "veryfast", "-crf",          "18",
                                       "-me_method", "dia",     "-subq",   "1",        "-rc-lookahead", "5"};
const std::vector<std::string> aac = {"-c:a", "aac", "-b:a", "192k"};
// No B-frames, no look-ahead, threads on slices of one frame: about 0.8 GB at 7680 x 4320.
const std::vector<std::string> h264LargeFrames = {"-tune", "zerolatency", "-rc-lookahead", "0"};

std::string lowerExtension(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    if (!extension.empty())
        extension.erase(0, 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

} // namespace

const std::vector<VideoFormat>& videoFormats()
{
    static const std::vector<VideoFormat> formats = {
        {"mp4", "mp4", "H.264", h264, "yuv420p", aac, true, h264LargeFrames},
        {"mkv", "matroska", "H.264", h264, "yuv420p", aac, true, h264LargeFrames},
        {"webm",
         "webm",
         "VP9",
         {"-c:v", "libvpx-vp9", "-b:v", "0", "-crf", "30", "-row-mt", "1", "-deadline", "good", "-cpu-used",
          "4"},
         "yuv420p",
         {"-c:a", "libopus", "-b:a", "192k"},
         true,
         {"-lag-in-frames", "0"}},
    };
    return formats;
}

const VideoFormat* videoFormatFor(const std::string& path)
{
    const std::string extension = lowerExtension(path);
    for (const VideoFormat& format : videoFormats())
        if (extension == format.extension)
            return &format;
    return nullptr;
}

bool isVideoPath(const std::string& path)
{
    return videoFormatFor(path) != nullptr;
}

std::string videoExtensionList()
{
    const std::vector<VideoFormat>& formats = videoFormats();
    std::string list;
    for (size_t i = 0; i < formats.size(); ++i) {
        if (i > 0)
            list += i + 1 == formats.size() ? " or " : ", ";
        list += std::string(".") + formats[i].extension;
    }
    return list;
}
