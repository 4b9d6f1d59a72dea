// embedded_song.cpp: loads the song of resource 305 into the show's player.
#include "app/embedded_song.h"

#include "app/resource_stream.h"
#include "music/loader.h"
#include "show/show_music.h"

kelpplay::Module* loadEmbeddedSong()
{
    kelpplay::Player& player = showPlayer();
    kelpplay::setFileCallbacks<openResource, closeResource, readResource, seekResource, tellResource>(
        player.fileCallbacks);
    return kelpplay::loadModule(player, resourceName(songResource), nullptr);
}

void freeEmbeddedSong(kelpplay::Module* song)
{
    kelpplay::freeModule(showPlayer(), song);
}
