// audio_file.cpp: the formats' table, and the calls that go to a row.
#include "audio_file.h"

#include "sndfile_writer.h"
#include "wav_writer.h"

#include <sndfile.h>

#include <algorithm>
#include <cctype>

namespace {

constexpr int64_t unbounded = INT64_MAX;

const AudioFormat wav16 = {"wav", false, mostWavFrames(4), 0, openWavWriter, writeWavFrames, closeWavWriter};
const AudioFormat wavFloat = {"wav",         true,           mostWavFrames(8), 0,
                              openWavWriter, writeWavFrames, closeWavWriter};

// Every format a name can ask for; --float takes the float WAV instead of the first row.
const AudioFormat formats[] = {
    wav16,
    {"flac", false, unbounded, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, openSndfileWriter, writeSndfileFrames,
     closeSndfileWriter},
    {"ogg", false, unbounded, SF_FORMAT_OGG | SF_FORMAT_VORBIS, openSndfileWriter, writeSndfileFrames,
     closeSndfileWriter},
    {"raw", false, unbounded, 0, openRawWriter, writeWavFrames, closeRawWriter},
};

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The extension after the name's last dot (not a leading one), or "".
std::string extensionOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || dot <= nameStart)
        return "";
    return lowerCase(path.substr(dot + 1));
}

std::string formatList()
{
    std::string list;
    for (const AudioFormat& format : formats)
        list += std::string(list.empty() ? "" : ", ") + "." + format.extension;
    return list + ", or - for a WAV on standard output";
}

} // namespace

const AudioFormat* findAudioFormat(const std::string& path, bool device, bool floats, std::string* reason)
{
    const std::string extension = extensionOf(path);
    const AudioFormat* found = nullptr;
    if (path == "-" || (device && extension.empty()))
        found = &wav16;
    for (const AudioFormat& format : formats)
        found = !found && extension == format.extension ? &format : found;
    if (!found) {
        *reason = path + ": unknown sound format; xmrender writes " + formatList();
        return nullptr;
    }
    if (floats && found->open != openWavWriter) {
        *reason = "--float is for WAV output only (.wav or -)";
        return nullptr;
    }
    return floats ? &wavFloat : found;
}

bool openAudioFile(AudioFile* file, const AudioFormat& format, const char* path, int32_t rate, int64_t frames)
{
    *file = AudioFile{};
    file->format = &format;
    file->rate = rate;
    file->declaredFrames = frames;
    return format.open(file, path);
}

bool writeAudioFrames(AudioFile* file, const void* frames, int64_t count)
{
    if (!file->format->write(file, frames, count))
        return false;
    file->frames += count;
    return true;
}

bool closeAudioFile(AudioFile* file)
{
    return file->format->close(file);
}
