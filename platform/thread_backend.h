// thread_backend.h: the system thread under a PlatformThread, which each backend provides;
// the common part (platform/threads.cpp) keeps the record.
#pragma once
#include "platform/platform.h"

struct PlatformThread {
    void* handle; // the backend's thread
    void (*fn)(); // what it runs
};

// Starts a system thread that runs thread->fn at the highest priority the system grants and
// puts it in thread->handle; false when it cannot start. A refused priority is not an error.
bool startSystemThread(PlatformThread* thread);
// Waits for the system thread to return and releases it.
void joinSystemThread(PlatformThread* thread);
