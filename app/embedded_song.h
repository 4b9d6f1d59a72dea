// embedded_song.h: the show's song, loaded from its embedded resource through the resource
// stream.
#pragma once

namespace kelpplay {
struct Module;
}

constexpr int songResource = 305;

// Registers the resource stream's callbacks with the show's player and loads resource 305
// into it; null when it is missing or cannot be loaded. The caller frees it with
// freeEmbeddedSong.
kelpplay::Module* loadEmbeddedSong();
// Stops the song if it plays and releases it; a null song is left alone.
void freeEmbeddedSong(kelpplay::Module* song);
