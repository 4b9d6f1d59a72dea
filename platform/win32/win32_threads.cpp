// win32_threads.cpp: threads at time-critical priority.
// Depends on kernel32 (CreateThread, SetThreadPriority, WaitForSingleObject).
#include "platform/platform.h"

#include <windows.h>

struct PlatformThread {
    HANDLE handle; // the running thread
    void (*fn)();  // what it runs
};

namespace {
DWORD WINAPI threadEntry(LPVOID data)
{
    static_cast<PlatformThread*>(data)->fn();
    return 0;
}
} // namespace

PlatformThread* platformStartThread(void (*fn)())
{
    if (!fn)
        return nullptr;
    auto* thread = new PlatformThread{nullptr, fn};
    thread->handle = CreateThread(nullptr, 0, threadEntry, thread, 0, nullptr);
    if (!thread->handle) {
        delete thread;
        return nullptr;
    }
    // A refused priority is not an error: the thread just runs at normal priority.
    SetThreadPriority(thread->handle, THREAD_PRIORITY_TIME_CRITICAL);
    return thread;
}

void platformJoinThread(PlatformThread* thread)
{
    if (!thread)
        return;
    WaitForSingleObject(thread->handle, INFINITE);
    CloseHandle(thread->handle);
    delete thread;
}
