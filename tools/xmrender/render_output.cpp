// render_output.cpp: the checks before the render and the WAV's way to its name.
#include "render_output.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// The song's own name for the same-file check; standard input is seen through /dev/stdin.
std::string songPath(const SongInput& song)
{
    return song.name == "-" ? "/dev/stdin" : song.name;
}

} // namespace

std::string checkRenderOutput(const std::string& output, const SongInput& song, bool force)
{
    if (output.empty())
        return "-o needs a file name";
    if (isSameFile(songPath(song), output))
        return output + ": is the song being rendered; choose another output name";
    std::error_code error;
    const fs::file_status status = fs::status(output, error);
    if (fs::is_directory(status))
        return output + ": is a folder";
    if (fs::is_regular_file(status) && !force)
        return output + ": exists; add --force to replace it";
    return "";
}

bool openRenderOutput(RenderOutput* out, const std::string& output, int32_t sampleRate)
{
    std::error_code error;
    out->path = output;
    out->inPlace = fs::exists(output, error) && !fs::is_regular_file(output, error);
    out->wav = WavFile{};
    if (!out->inPlace && !createWorkFile(&out->work, output))
        return false;
    if (openWavFile(&out->wav, out->inPlace ? output.c_str() : out->work.path.c_str(), sampleRate))
        return true;
    abandonRenderOutput(out);
    return false;
}

bool finishRenderOutput(RenderOutput* out)
{
    const bool closed = closeWavFile(&out->wav);
    if (!closed) {
        abandonRenderOutput(out);
        return false;
    }
    return out->inPlace || commitWorkFile(&out->work);
}

void abandonRenderOutput(RenderOutput* out)
{
    const int error = errno;
    if (out->wav.file)
        closeWavFile(&out->wav);
    if (!out->inPlace)
        discardWorkFile(&out->work);
    errno = error;
}
