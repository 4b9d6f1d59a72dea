// sdl_threads.cpp: system threads through SDL2, at the highest priority it grants.
#include "platform/thread_backend.h"

#include <SDL.h>

namespace {
int threadEntry(void* data)
{
    // Ask for the most first; ordinary users are often refused real-time scheduling.
    if (SDL_SetThreadPriority(SDL_THREAD_PRIORITY_TIME_CRITICAL) != 0)
        SDL_SetThreadPriority(SDL_THREAD_PRIORITY_HIGH);
    SDL_ClearError();
    static_cast<PlatformThread*>(data)->fn();
    return 0;
}
} // namespace

bool startSystemThread(PlatformThread* thread)
{
    thread->handle = SDL_CreateThread(threadEntry, "kelp-worker", thread);
    return thread->handle != nullptr;
}

void joinSystemThread(PlatformThread* thread)
{
    SDL_WaitThread(static_cast<SDL_Thread*>(thread->handle), nullptr);
}
