// render_options.h: xmrender's command line: the song, what to make of it (a sound file, a
// tick trace or the module's description) and how the player plays it.
#pragma once
#include <kelpplay.h>

#include <cstdint>

enum class Request { render, help, version };

struct RenderOptions {
    Request request = Request::render; // help and version print their text instead
    const char* song = nullptr;
    const char* output = nullptr; // "-": a WAV stream on standard output
    const char* trace = nullptr;  // "-": standard output
    bool info = false;
    bool force = false;   // an existing output may be replaced
    bool floats = false;  // a 32-bit float WAV instead of a 16-bit one
    double seconds = -1;  // -1: the song's length, through its loops
    int32_t loops = -1;   // passes after the first; -1: not given
    int32_t rate = 44100; // frames per second
    double gainDb = 0;    // master gain in decibels
    int32_t stereo = 100; // stereo separation in percent
    int32_t interpolation = KP_INTERPOLATION_LINEAR;
    int32_t profile = KP_PROFILE_FT2;
    int32_t startOrder = 0; // where the render starts: an order and a row, from 0
    int32_t startRow = 0;
    uint32_t muted = 0;  // --mute: bit n is channel n + 1
    uint32_t soloed = 0; // --solo: the channels heard alone; 0 for all
};

// Reads the command line; 0 when there is work to do, otherwise the exit code (after the
// help or the version with *done set; after a one-line error and the usage: 2).
int parseRenderOptions(int argc, char** argv, RenderOptions* options, bool* done);

// The passes played after the first: --loops, or without it none, or for ever when
// --seconds sets the length.
int32_t loopsToPlay(const RenderOptions& options);

// "ft2" or "show".
const char* profileName(int32_t profile);
