// sndfile_writer.h: compressed sound files through libsndfile, in the codec of the format's
// row (FLAC, Ogg Vorbis), from 16-bit frames.
#pragma once
#include "audio_file.h"

bool openSndfileWriter(AudioFile* file, const char* path);
bool writeSndfileFrames(AudioFile* file, const void* frames, int64_t count);
bool closeSndfileWriter(AudioFile* file);
