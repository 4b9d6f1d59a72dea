// render_output.h: where xmrender's WAV goes. A file is written under a work name beside it
// and renamed over it when complete, so a failed or interrupted render never leaves half a
// file under the name; an existing file is replaced only when asked (--force), and never
// when it is the song itself. A device such as /dev/null is written in place.
#pragma once
#include "music/wav_file.h"
#include "platform/platform.h"
#include "song_input.h"

#include <string>

using kelpplay::WavFile;

struct RenderOutput {
    std::string path; // the name asked for
    bool inPlace;     // a device or FIFO, written directly
    WorkFile work;    // the WAV while it is written, for a file
    WavFile wav;      // the open WAV
};

// The one-line reason why output cannot take the render of song, or "" when it can.
std::string checkRenderOutput(const std::string& output, const SongInput& song, bool force);
// Opens the WAV; false (errno set) when it cannot be created.
bool openRenderOutput(RenderOutput* out, const std::string& output, int32_t sampleRate);
// Closes the WAV and gives it its name; false (errno set, nothing left) when that fails.
bool finishRenderOutput(RenderOutput* out);
// Closes and removes the WAV (a render that failed or did not start).
void abandonRenderOutput(RenderOutput* out);
