// song_render.h: one pass of a song rendered through the player in-process, optionally
// with only some tracks sounding (the others' cells cleared), and where each row starts.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "music/module.h"

using kelpplay::Module;

namespace songstat {

constexpr double frameRate = 44100.0;

struct RowStart {
    int order;
    int row;
    int64_t frame; // first frame of the row
};

struct SongRender {
    std::vector<float> left, right; // 16-bit units, as the player writes them
    std::vector<RowStart> rows;     // in play order, up to the first return to a played row
};

struct ModuleDeleter {
    void operator()(Module* module) const;
};
using ModulePtr = std::unique_ptr<Module, ModuleDeleter>;

// Loads an XM file held in memory through the player's loader; null when it refuses it.
ModulePtr loadSong(const std::vector<uint8_t>& xm);

// Renders from the start until the song first comes back to a row it has played (the
// song's timeline, music/song_length.h). With soundingTracks not empty, every other track's cells are cleared
// first, except the effects that move the song, so the song keeps its course and timing. Empty when the file
// is refused.
SongRender renderSong(const std::vector<uint8_t>& xm, const std::vector<int>& soundingTracks = {});

} // namespace songstat
