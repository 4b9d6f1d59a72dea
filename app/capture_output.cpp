// capture_output.cpp: the capture's two outputs, a folder of PNG frames with audio.wav and a
// video through the encoder.
#include "app/capture_output.h"

#include "app/png_file.h"
#include "app/video_encoder.h"
#include "platform/platform.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

constexpr const char* soundName = "audio.wav";

class PngFolderOutput : public CaptureOutput {
public:
    explicit PngFolderOutput(const CaptureOptions& options)
        : folder(options.output), force(options.force), width(options.width), height(options.height)
    {}

    bool start(std::string* failure) override
    {
        if (force && !removeEarlierCapture(folder)) {
            *failure = systemReason("removing the earlier capture", errno);
            return false;
        }
        if (!createWorkFile(&sound, (folder / soundName).string())) {
            *failure = systemReason(std::string("writing ") + soundName, errno);
            return false;
        }
        return true;
    }

    std::string soundPath() const override { return sound.path; }

    // Writes the frame under a work name and renames it, so that a frame file is always whole.
    bool store(int64_t frame, const std::vector<unsigned char>& bottomUp, std::string* failure) override
    {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06lld.png", static_cast<long long>(frame));
        WorkFile work;
        errno = 0;
        const bool written = createWorkFile(&work, (folder / name).string()) &&
                             writePngFile(work.path.c_str(), width, height, bottomUp.data(),
                                          capturePngSettings, RowOrder::bottomFirst) &&
                             commitWorkFile(&work);
        if (!written) {
            *failure = systemReason(std::string("writing ") + name, errno ? errno : EIO);
            discardWorkFile(&work);
        }
        return written;
    }

    bool finish(std::string* failure) override
    {
        if (commitWorkFile(&sound))
            return true;
        *failure = systemReason(std::string("writing ") + soundName, errno);
        return false;
    }

    // The frames written so far are whole files and stay.
    void abandon() override { discardWorkFile(&sound); }

private:
    std::filesystem::path folder;
    bool force;
    int32_t width, height;
    WorkFile sound{}; // audio.wav while it is written
};

class VideoOutput : public CaptureOutput {
public:
    explicit VideoOutput(const CaptureOptions& options) : options(options) {}

    bool start(std::string* failure) override
    {
        if (startVideoEncoder(&encoder, options.output, options.width, options.height, options.fps))
            return true;
        *failure = encoder.failure;
        return false;
    }

    std::string soundPath() const override { return encoder.sound.path; }

    bool store(int64_t, const std::vector<unsigned char>& pixels, std::string* failure) override
    {
        if (encodeVideoFrame(&encoder, pixels.data()))
            return true;
        *failure = encoder.failure;
        return false;
    }

    bool finish(std::string* failure) override
    {
        if (finishVideo(&encoder))
            return true;
        *failure = encoder.failure;
        return false;
    }

    void abandon() override { abandonVideo(&encoder); }

private:
    const CaptureOptions& options;
    VideoEncoder encoder{};
};

} // namespace

std::unique_ptr<CaptureOutput> makeCaptureOutput(const CaptureOptions& options)
{
    if (isFrameFolderPath(options.output))
        return std::make_unique<PngFolderOutput>(options);
    return std::make_unique<VideoOutput>(options);
}

std::string systemReason(const std::string& what, int error)
{
    return what + ": " + std::strerror(error);
}
