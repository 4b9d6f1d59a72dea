// render_output.h: where xmrender's sound goes. A file is written under a work name beside it
// and renamed over it when complete, so a failed or interrupted render never leaves half a
// file under the name; an existing file is replaced only when asked (--force), and never
// when it is the song itself. A device such as /dev/null is written in place, and "-" is a
// WAV stream on standard output.
#pragma once
#include "audio_file.h"
#include "platform/platform.h"
#include "song_input.h"

#include <string>

struct RenderOutput {
    std::string path;          // the name asked for
    bool inPlace;              // a device, FIFO or standard output, written directly
    WorkFile work;             // the file while it is written
    AudioFile audio;           // the open sound file
    const AudioFormat* format; // what the name asks for
};

// Checks that output can take the render of song; the one-line reason why it cannot, or ""
// when it can.
std::string checkRenderOutput(RenderOutput* out, const std::string& output, const SongInput& song,
                              bool force);
// Finds the sound format the checked output's name asks for; the one-line reason when there
// is none, or "".
std::string chooseOutputFormat(RenderOutput* out, bool floats);
// The one-line reason why the output's format cannot hold a render of frames, or "".
std::string checkRenderLength(const RenderOutput& out, int64_t frames, int32_t rate);
// Opens the checked output for a render of frames at rate; false (out->audio.reason set)
// when it cannot be created.
bool openRenderOutput(RenderOutput* out, int32_t rate, int64_t frames);
// Closes the file and gives it its name; false (the reason set, nothing left) when that fails.
bool finishRenderOutput(RenderOutput* out);
// Closes and removes the file (a render that failed or did not start).
void abandonRenderOutput(RenderOutput* out);
// The output as messages name it.
std::string outputName(const RenderOutput& out);
