// embedded_song.h: the show's song, loaded from its embedded resource through the resource
// stream.
#pragma once

struct Module;

constexpr int songResource = 305;

// Registers the resource stream's callbacks with the player and loads resource 305; null
// when it is missing or cannot be loaded. The caller frees it with freeModule.
Module* loadEmbeddedSong();
