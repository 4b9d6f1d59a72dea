// capture_options.cpp: the capture's checks before any work. Each refusal is one line that
// names the option or the file and what would be accepted.
#include "app/capture_options.h"

#include "app/video_formats.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <system_error>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Why files cannot be made in folder (the system's words), or "" when they can.
std::string folderRefusal(const fs::path& folder)
{
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return std::generic_category().message(fs::exists(folder, error) ? ENOTDIR : ENOENT);
    if (access(folder.string().c_str(), W_OK | X_OK) != 0)
        return std::generic_category().message(errno);
    return "";
}

bool holdsEarlierCapture(const fs::path& folder)
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (isCaptureFileName(entry.path().filename().string()))
            return true;
    return false;
}

std::string checkFrames(const CaptureOptions& options)
{
    if (options.segmentCount > 0) {
        if (options.segmentCount > maxCaptureSegments || options.segment < 1 ||
            options.segment > options.segmentCount)
            return "--frames K/N needs 1 <= K <= N <= " + std::to_string(maxCaptureSegments);
        return "";
    }
    if (options.firstFrame < 0 || (options.lastFrame >= 0 && options.lastFrame < options.firstFrame))
        return "--frames FIRST:LAST needs 0 <= FIRST <= LAST";
    const int64_t total = std::llround(options.seconds * options.fps);
    if (options.seconds > 0 && options.firstFrame >= total)
        return "--frames starts after the capture's last frame, " + std::to_string(total - 1);
    return "";
}

std::string checkNumbers(const CaptureOptions& options)
{
    if (options.fps < 1 || options.fps > maxCaptureFps)
        return "--fps must be a whole number from 1 to " + std::to_string(maxCaptureFps);
    if (options.width <= 0 || options.height <= 0)
        return "--size must be WIDTHxHEIGHT with both above 0";
    if (options.width > maxCaptureWidth || options.height > maxCaptureHeight)
        return "--size is limited to " + std::to_string(maxCaptureWidth) + "x" +
               std::to_string(maxCaptureHeight);
    if (!(options.seconds >= 0) || options.seconds > maxCaptureSeconds)
        return "--seconds must be above 0 and at most " +
               std::to_string(static_cast<int>(maxCaptureSeconds)) + " (24 hours)";
    if (options.seconds > 0 && std::llround(options.seconds * options.fps) < 1)
        return "--seconds must last at least one frame (1/" + std::to_string(options.fps) +
               " s at this --fps)";
    return checkFrames(options);
}

std::string checkVideo(const CaptureOptions& options, const VideoFormat& format)
{
    const fs::path output(options.output);
    if (format.evenSize && (options.width % 2 != 0 || options.height % 2 != 0))
        return "--size must be even in width and height for ." + std::string(format.extension) + " (" +
               format.pictureCodecName + " halves the colour planes): try " +
               std::to_string(options.width & ~1) + "x" + std::to_string(options.height & ~1);
    const fs::path folder = output.parent_path().empty() ? "." : output.parent_path();
    if (const std::string refusal = folderRefusal(folder); !refusal.empty())
        return "cannot write the video '" + options.output + "': " + refusal;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(output, error);
    if (!fs::exists(status))
        return "";
    if (!fs::is_regular_file(fs::status(output, error)))
        return "cannot write the video '" + options.output + "': it exists and is not a regular file";
    if (!options.force)
        return "'" + options.output + "' exists; add --force to replace it";
    return "";
}

std::string checkFrameFolder(const CaptureOptions& options)
{
    const fs::path folder(options.output);
    std::error_code error;
    if (fs::exists(folder, error) && !fs::is_directory(folder, error))
        return "cannot write frames into '" + options.output + "': it is a file, not a folder";
    fs::create_directories(folder, error);
    if (const std::string refusal = error ? error.message() : folderRefusal(folder); !refusal.empty())
        return "cannot write into the folder '" + options.output + "': " + refusal;
    if (!options.force && holdsEarlierCapture(folder))
        return "the folder '" + options.output + "' already holds frames; add --force to replace them";
    return "";
}

} // namespace

FrameRange capturedFrames(const CaptureOptions& options, int64_t total)
{
    if (options.segmentCount == 0)
        return {options.firstFrame, options.lastFrame};
    // The last segment runs to the end, wherever the show's own end falls.
    const int64_t first = total * (options.segment - 1) / options.segmentCount;
    const int64_t end = total * options.segment / options.segmentCount;
    return {first, options.segment == options.segmentCount ? -1 : end - 1};
}

bool isFrameFolderPath(const std::string& output)
{
    if (output.empty() || output.back() == '/')
        return true;
    std::error_code error;
    return !isVideoPath(output) && (fs::path(output).extension().empty() || fs::is_directory(output, error));
}

bool isCaptureFileName(const std::string& name)
{
    if (name == "audio.wav")
        return true;
    const std::string prefix = "frame_", suffix = ".png";
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    for (size_t i = prefix.size(); i < name.size() - suffix.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

bool removeEarlierCapture(const fs::path& folder)
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (isCaptureFileName(entry.path().filename().string()) && !fs::remove(entry.path(), error)) {
            errno = error.value();
            return false;
        }
    if (error)
        errno = error.value();
    return !error;
}

std::string checkCaptureOptions(const CaptureOptions& options)
{
    if (options.output.empty())
        return "--capture needs a folder or a video file name";
    const std::string problem = checkNumbers(options);
    if (!problem.empty())
        return problem;
    if (const VideoFormat* format = videoFormatFor(options.output);
        format && !isFrameFolderPath(options.output))
        return checkVideo(options, *format);
    if (!isFrameFolderPath(options.output))
        return "unknown video format '" + fs::path(options.output).extension().string() + "': use " +
               videoExtensionList() + ", or a folder name without an extension for PNG frames";
    return checkFrameFolder(options);
}
