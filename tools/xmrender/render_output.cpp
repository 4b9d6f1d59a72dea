// render_output.cpp: the checks before the render and the sound file's way to its name.
#include "render_output.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The song's own name for the same-file check; standard input is seen through /dev/stdin.
std::string songPath(const SongInput& song)
{
    return song.name == "-" ? "/dev/stdin" : song.name;
}

// The command line names standard output "-"; the checks below and outputName both go through this
// one test.
bool isStandardOutput(const std::string& output)
{
    return output == "-";
}

} // namespace

// *out is reset first, so inPlace and format start empty on every call. The checks run in a fixed
// order: empty name, standard output, the song itself, folder, then an existing regular file.
// Because the same-file check comes before the --force check, --force can never replace the song.
std::string checkRenderOutput(RenderOutput* out, const std::string& output, const SongInput& song, bool force)
{
    *out = RenderOutput{};
    out->path = output;
    if (output.empty())
        return "-o needs a file name";
    if (isStandardOutput(output)) {
        out->inPlace = true;
        // Only a terminal is refused; a pipe or a redirect to a file passes.
        return isatty(STDOUT_FILENO) ? "-o -: standard output is a terminal; send it to a file or a pipe"
                                     : "";
    }
    if (isSameFile(songPath(song), output))
        return output + ": is the song being rendered; choose another output name";
    // The error code is not examined. A name that does not exist yet is neither a folder nor a
    // regular file, so it falls through to a new file.
    std::error_code error;
    const fs::file_status status = fs::status(output, error);
    if (fs::is_directory(status))
        return output + ": is a folder";
    if (fs::is_regular_file(status) && !force)
        return output + ": exists; add --force to replace it";
    // Something that exists but is not a regular file, such as /dev/null or a FIFO, is written
    // directly because it cannot be renamed over. A missing name gives false here and is written
    // through a work file.
    out->inPlace = fs::exists(status) && !fs::is_regular_file(status);
    return "";
}

std::string chooseOutputFormat(RenderOutput* out, bool floats)
{
    std::string problem;
    // findAudioFormat decides from the name, inPlace and floats. Later steps dereference
    // out->format, so they run only when the returned problem is empty.
    out->format = findAudioFormat(out->path, out->inPlace, floats, &problem);
    return problem;
}

std::string checkRenderLength(const RenderOutput& out, int64_t frames, int32_t rate)
{
    if (frames <= out.format->mostFrames)
        return "";
    // Integer division truncates. For example, 300000000 frames at 44100 gives 6802 s, which
    // becomes 113 minutes.
    const int64_t minutes = frames / rate / 60;
    return outputName(out) + ": " + std::to_string(minutes) + " minutes of sound are more than a ." +
           out.format->extension + " file holds; render fewer loops, or to .flac";
}

bool openRenderOutput(RenderOutput* out, int32_t rate, int64_t frames)
{
    // In-place outputs have no work file to create, so they skip this step.
    if (!out->inPlace && !createWorkFile(&out->work, out->path)) {
        out->audio.reason = std::strerror(errno);
        return false;
    }
    const std::string& path = out->inPlace ? out->path : out->work.path;
    if (openAudioFile(&out->audio, *out->format, path.c_str(), rate, frames))
        return true;
    // After a failed open the work file is removed, so nothing is left under a work name. The
    // reason reported is still the opener's.
    const std::string reason = out->audio.reason;
    if (!out->inPlace)
        discardWorkFile(&out->work);
    out->audio.reason = reason;
    return false;
}

bool finishRenderOutput(RenderOutput* out)
{
    // On a failed close the reason is saved around abandonRenderOutput, because
    // abandonRenderOutput may call closeAudioFile again and replace it.
    if (!closeAudioFile(&out->audio)) {
        const std::string reason = out->audio.reason;
        abandonRenderOutput(out);
        out->audio.reason = reason;
        return false;
    }
    // The work file takes its name only after a successful close. A device or standard output has
    // nothing to rename.
    if (out->inPlace || commitWorkFile(&out->work))
        return true;
    out->audio.reason = std::strerror(errno);
    return false;
}

void abandonRenderOutput(RenderOutput* out)
{
    // The writers clear these handles when they close, so a file already closed is not closed
    // twice.
    if (out->audio.file || out->audio.sound)
        closeAudioFile(&out->audio);
    if (!out->inPlace)
        discardWorkFile(&out->work);
}

std::string outputName(const RenderOutput& out)
{
    return isStandardOutput(out.path) ? "standard output" : out.path;
}
