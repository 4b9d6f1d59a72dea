// sndfile_writer.cpp: libsndfile's writer, its errors as its own sentences.
#include "sndfile_writer.h"

#include <sndfile.h>

bool openSndfileWriter(AudioFile* file, const char* path)
{
    // The output is always stereo at the file's rate, and the format row's codec is passed as
    // libsndfile's format.
    SF_INFO info{};
    info.samplerate = file->rate;
    info.channels = 2;
    info.format = file->format->codec;
    file->sound = sf_open(path, SFM_WRITE, &info);
    if (!file->sound)
        file->reason = sf_strerror(nullptr);
    return file->sound != nullptr;
}

bool writeSndfileFrames(AudioFile* file, const void* frames, int64_t count)
{
    SNDFILE* sound = static_cast<SNDFILE*>(file->sound);
    // Frames are interleaved 16-bit shorts, two per frame. Any count written short of what was
    // asked is a failure.
    if (sf_writef_short(sound, static_cast<const short*>(frames), count) == count)
        return true;
    file->reason = sf_strerror(sound);
    return false;
}

bool closeSndfileWriter(AudioFile* file)
{
    const int error = sf_close(static_cast<SNDFILE*>(file->sound));
    // The handle is cleared even when the close fails, so abandoning the output never closes it
    // again.
    file->sound = nullptr;
    if (error != 0)
        file->reason = sf_error_number(error);
    return error == 0;
}
