// web_threads.cpp: no threads in a page served as plain files (they need cross-origin
// isolation headers); live playback is pumped instead (music/playback.h).
#include "platform/thread_backend.h"

bool startSystemThread(PlatformThread*)
{
    return false;
}

void joinSystemThread(PlatformThread*)
{}
