// show_music.h: the show's player, the one the show plays its song on and follows.
#pragma once

namespace kelpplay {
struct Player;
}

// The player of the show's song: the program loads the song into it and frees it there.
kelpplay::Player& showPlayer();
