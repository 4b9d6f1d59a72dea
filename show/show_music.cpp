// show_music.cpp: the show's player.
#include "show/show_music.h"

#include "music/player.h"

kelpplay::Player& showPlayer()
{
    static kelpplay::Player player;
    return player;
}
