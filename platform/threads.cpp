// threads.cpp: the threads that platformStartThread gives out, over the backend's own.
#include "platform/thread_backend.h"

PlatformThread* platformStartThread(void (*fn)())
{
    if (!fn)
        return nullptr;
    auto* thread = new PlatformThread{nullptr, fn};
    if (!startSystemThread(thread)) {
        delete thread;
        return nullptr;
    }
    return thread;
}

void platformJoinThread(PlatformThread* thread)
{
    if (!thread)
        return;
    joinSystemThread(thread);
    delete thread;
}
