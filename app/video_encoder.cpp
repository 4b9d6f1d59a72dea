#include "app/video_encoder.h"

#include "platform/platform.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string lowerExtension(const std::string& path)
{
    size_t dot = path.find_last_of('.');
    size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "";
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

struct ContainerCodecs {
    const char* extension;
    const char* format;               // ffmpeg's muxer name
    std::vector<std::string> picture; // picture codec arguments
    std::vector<std::string> sound;   // sound codec arguments
};

const ContainerCodecs& codecsFor(const std::string& path)
{
    static const ContainerCodecs containers[] = {
        {"mp4",
         "mp4",
         {"-c:v", "libx264", "-preset", "veryfast", "-crf", "18", "-pix_fmt", "yuv420p"},
         {"-c:a", "aac", "-b:a", "192k"}},
        {"mkv",
         "matroska",
         {"-c:v", "libx264", "-preset", "veryfast", "-crf", "18", "-pix_fmt", "yuv420p"},
         {"-c:a", "aac", "-b:a", "192k"}},
        {"webm",
         "webm",
         {"-c:v", "libvpx-vp9", "-b:v", "0", "-crf", "30", "-row-mt", "1", "-deadline", "good", "-cpu-used",
          "4", "-pix_fmt", "yuv420p"},
         {"-c:a", "libopus", "-b:a", "192k"}},
    };
    std::string extension = lowerExtension(path);
    for (const ContainerCodecs& container : containers)
        if (extension == container.extension)
            return container;
    return containers[0];
}

void removeWorkFiles(const VideoEncoder* video)
{
    std::remove(video->picturePart.c_str());
    std::remove(video->audioPart.c_str());
}

} // namespace

bool isVideoPath(const std::string& path)
{
    std::string extension = lowerExtension(path);
    return extension == "mp4" || extension == "mkv" || extension == "webm";
}

bool videoEncoderAvailable()
{
    return platformProgramExists("ffmpeg");
}

bool startVideoEncoder(VideoEncoder* video, const std::string& output, int32_t width, int32_t height,
                       int32_t fps)
{
    const ContainerCodecs& codecs = codecsFor(output);
    video->output = output;
    video->picturePart = output + ".picture-part." + codecs.extension;
    video->audioPart = output + ".audio-part.wav";
    video->frameBytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
    std::vector<std::string> arguments = {"ffmpeg",
                                          "-hide_banner",
                                          "-loglevel",
                                          "error",
                                          "-y",
                                          "-f",
                                          "rawvideo",
                                          "-pix_fmt",
                                          "rgb24",
                                          "-s",
                                          std::to_string(width) + "x" + std::to_string(height),
                                          "-r",
                                          std::to_string(fps),
                                          "-i",
                                          "-",
                                          "-vf",
                                          "vflip"};
    arguments.insert(arguments.end(), codecs.picture.begin(), codecs.picture.end());
    arguments.insert(arguments.end(), {"-an", "-f", codecs.format, video->picturePart});
    video->encoder = platformStartProcess(arguments);
    return video->encoder != nullptr;
}

bool encodeVideoFrame(VideoEncoder* video, const unsigned char* rgbBottomUp)
{
    return video->encoder && platformWriteToProcess(video->encoder, rgbBottomUp, video->frameBytes);
}

bool finishVideo(VideoEncoder* video)
{
    int pictureResult = video->encoder ? platformFinishProcess(video->encoder) : -1;
    video->encoder = nullptr;
    const ContainerCodecs& codecs = codecsFor(video->output);
    std::string muxed = video->output + ".part." + codecs.extension;
    bool done = pictureResult == 0;
    if (done) {
        std::vector<std::string> arguments = {
            "ffmpeg", "-hide_banner",   "-loglevel", "error", "-y",   "-i",    video->picturePart,
            "-i",     video->audioPart, "-map",      "0:v:0", "-map", "1:a:0", "-c:v",
            "copy"};
        arguments.insert(arguments.end(), codecs.sound.begin(), codecs.sound.end());
        arguments.insert(arguments.end(), {"-shortest", "-f", codecs.format, muxed});
        done = platformRunProcess(arguments) == 0 && std::rename(muxed.c_str(), video->output.c_str()) == 0;
    }
    if (!done)
        std::remove(muxed.c_str());
    removeWorkFiles(video);
    return done;
}

void abandonVideo(VideoEncoder* video)
{
    if (video->encoder)
        platformFinishProcess(video->encoder);
    video->encoder = nullptr;
    removeWorkFiles(video);
}
