// embedded_song.cpp: loads the song of resource 305.
#include "app/embedded_song.h"

#include "app/resource_stream.h"
#include "music/loader.h"

Module* loadEmbeddedSong()
{
    setFileCallbacks<openResource, closeResource, readResource, seekResource, tellResource>();
    return loadModule(resourceName(songResource), nullptr);
}
