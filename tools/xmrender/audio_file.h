// audio_file.h: the sound files xmrender writes, one row per format (audio_file.cpp): WAV,
// 16-bit or 32-bit float, and raw 16-bit frames (wav_writer.cpp), FLAC and Ogg Vorbis
// (sndfile_writer.cpp). The format follows the output's name. The render's length is known
// before it starts, so a header holds it from the first byte, and a stream on standard
// output is whole as it goes.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

struct AudioFile;

struct AudioFormat {
    const char* extension; // the name's end, without the dot
    bool floats;           // written from float frames (1.0 = full scale), else from 16-bit ones
    int64_t mostFrames;    // the longest render the format's header can count
    int32_t codec;         // libsndfile's format, for its rows
    bool (*open)(AudioFile* file, const char* path);
    bool (*write)(AudioFile* file, const void* frames, int64_t count);
    bool (*close)(AudioFile* file);
};

// An open sound file: interleaved stereo frames at one rate.
struct AudioFile {
    const AudioFormat* format = nullptr;
    int32_t rate = 0;           // frames per second
    int64_t declaredFrames = 0; // the length the header gives
    int64_t frames = 0;         // written so far
    std::FILE* file = nullptr;  // WAV and raw
    void* sound = nullptr;      // FLAC and Ogg: libsndfile's SNDFILE
    std::string reason;         // why the last step failed
};

// The format that an output's name asks for, by its extension in any case; "-" (standard
// output) and a device or FIFO without an extension get a WAV. Null, with a one-line reason,
// for any other name, or for --float (floats) with a format other than WAV.
const AudioFormat* findAudioFormat(const std::string& path, bool device, bool floats, std::string* reason);

// Creates the file at path ("-": standard output) for `frames` frames at rate. False with
// file->reason when it cannot be written.
bool openAudioFile(AudioFile* file, const AudioFormat& format, const char* path, int32_t rate,
                   int64_t frames);
// Appends count frames, 16-bit or float as the format takes them.
bool writeAudioFrames(AudioFile* file, const void* frames, int64_t count);
// Finishes the file; a header that announced more frames than were written (a stopped render)
// is set right where the output can seek. False with file->reason when the last writes failed.
bool closeAudioFile(AudioFile* file);
