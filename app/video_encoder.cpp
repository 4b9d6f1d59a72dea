// video_encoder.cpp: the two ffmpeg runs of a video capture and what they are told.
#include "app/video_encoder.h"

#include "platform/platform.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// A name ffmpeg can only read as a file: the file protocol and an absolute path.
std::string ffmpegFileName(const std::string& path)
{
    return "file:" + std::filesystem::absolute(path).string();
}

// At this level ffmpeg prints only errors. It can end with 0 after one (a full disk while it
// writes the trailer), so any line printed counts as a failure.
std::vector<std::string> ffmpegCommand()
{
    return {"ffmpeg", "-hide_banner", "-nostdin", "-loglevel", "error", "-y"};
}

// ffmpeg's last line of errors, with the work files called by the output's name.
std::string ffmpegReason(std::string errors, std::initializer_list<const WorkFile*> workFiles)
{
    while (!errors.empty() && (errors.back() == '\n' || errors.back() == '\r'))
        errors.pop_back();
    std::string line =
        errors.substr(errors.find_last_of("\r\n") == std::string::npos ? 0 : errors.find_last_of("\r\n") + 1);
    for (const WorkFile* work : workFiles) {
        if (work->path.empty())
            continue;
        const std::string name = ffmpegFileName(work->path);
        for (size_t at = line.find(name); at != std::string::npos; at = line.find(name))
            line.replace(at, name.size(), work->finalPath);
    }
    return line.empty() ? "ffmpeg failed without saying why" : "ffmpeg: " + line;
}

std::string systemReason(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

// Copies the picture and encodes the sound into one file under a work name, then gives it
// the output's name; false with the reason.
bool muxVideo(VideoEncoder* video)
{
    WorkFile muxed{};
    if (!createWorkFile(&muxed, video->picture.finalPath)) {
        video->failure = systemReason("cannot create a work file beside the video");
        return false;
    }
    std::vector<std::string> arguments = ffmpegCommand();
    arguments.insert(arguments.end(),
                     {"-i", ffmpegFileName(video->picture.path), "-i", ffmpegFileName(video->sound.path),
                      "-map", "0:v:0", "-map", "1:a:0", "-c:v", "copy"});
    arguments.insert(arguments.end(), video->format->soundCodec.begin(), video->format->soundCodec.end());
    arguments.insert(arguments.end(), {"-shortest", "-f", video->format->muxer, ffmpegFileName(muxed.path)});
    std::string errors;
    if (platformRunProcess(arguments, &errors) != 0 || !errors.empty()) {
        video->failure = ffmpegReason(errors, {&video->picture, &video->sound, &muxed});
        discardWorkFile(&muxed);
        return false;
    }
    if (!commitWorkFile(&muxed)) {
        video->failure = systemReason("cannot give the video its name");
        return false;
    }
    return true;
}

} // namespace

bool videoEncoderAvailable()
{
    return platformProgramExists("ffmpeg");
}

bool startVideoEncoder(VideoEncoder* video, const std::string& output, int32_t width, int32_t height,
                       int32_t fps)
{
    video->format = videoFormatFor(output);
    video->encoder = nullptr;
    video->frameBytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
    video->failure.clear();
    if (!createWorkFile(&video->picture, output) || !createWorkFile(&video->sound, output)) {
        video->failure = systemReason("cannot create a work file beside the video");
        abandonVideo(video);
        return false;
    }
    std::vector<std::string> arguments = ffmpegCommand();
    arguments.insert(arguments.end(), {"-f", "rawvideo", "-pix_fmt", "rgb24", "-s",
                                       std::to_string(width) + "x" + std::to_string(height), "-r",
                                       std::to_string(fps), "-i", "pipe:0", "-vf", "vflip"});
    arguments.insert(arguments.end(), video->format->pictureCodec.begin(), video->format->pictureCodec.end());
    if (static_cast<long long>(width) * height > largeFramePixels)
        arguments.insert(arguments.end(), video->format->largeFrames.begin(),
                         video->format->largeFrames.end());
    arguments.insert(arguments.end(), {"-pix_fmt", video->format->pixelFormat, "-an", "-f",
                                       video->format->muxer, ffmpegFileName(video->picture.path)});
    video->encoder = platformStartProcess(arguments, true);
    if (!video->encoder) {
        video->failure = "cannot start ffmpeg";
        abandonVideo(video);
        return false;
    }
    return true;
}

bool encodeVideoFrame(VideoEncoder* video, const unsigned char* rgbBottomUp)
{
    if (video->encoder && platformWriteToProcess(video->encoder, rgbBottomUp, video->frameBytes))
        return true;
    // The encoder has ended early: its own last words say why.
    std::string errors;
    if (video->encoder)
        platformFinishProcess(video->encoder, &errors);
    video->encoder = nullptr;
    video->failure = ffmpegReason(errors, {&video->picture});
    return false;
}

bool finishVideo(VideoEncoder* video)
{
    std::string errors;
    const int pictureResult = video->encoder ? platformFinishProcess(video->encoder, &errors) : -1;
    video->encoder = nullptr;
    bool done = pictureResult == 0 && errors.empty();
    if (!done)
        video->failure = ffmpegReason(errors, {&video->picture});
    done = done && muxVideo(video);
    abandonVideo(video); // the work files go either way
    return done;
}

void abandonVideo(VideoEncoder* video)
{
    if (video->encoder)
        platformFinishProcess(video->encoder);
    video->encoder = nullptr;
    discardWorkFile(&video->picture);
    discardWorkFile(&video->sound);
}
