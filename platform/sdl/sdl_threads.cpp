// sdl_threads.cpp: threads at the highest priority the system grants.
// Depends on SDL2 threads; a refused priority is not an error, the thread just runs.
#include "platform/platform.h"

#include <SDL.h>

struct PlatformThread {
    SDL_Thread* thread; // the running SDL thread
    void (*fn)();       // what it runs
};

namespace {
int threadEntry(void* data)
{
    auto* thread = static_cast<PlatformThread*>(data);
    // Ask for the most first; ordinary users are often refused real-time scheduling.
    if (SDL_SetThreadPriority(SDL_THREAD_PRIORITY_TIME_CRITICAL) != 0)
        SDL_SetThreadPriority(SDL_THREAD_PRIORITY_HIGH);
    SDL_ClearError();
    thread->fn();
    return 0;
}
} // namespace

PlatformThread* platformStartThread(void (*fn)())
{
    if (!fn)
        return nullptr;
    auto* thread = new PlatformThread{nullptr, fn};
    thread->thread = SDL_CreateThread(threadEntry, "kelp-worker", thread);
    if (!thread->thread) {
        delete thread;
        return nullptr;
    }
    return thread;
}

void platformJoinThread(PlatformThread* thread)
{
    if (!thread)
        return;
    SDL_WaitThread(thread->thread, nullptr);
    delete thread;
}
